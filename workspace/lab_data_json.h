#pragma once

#include "core/error.h"
#include "lab/density_data.h"
#include "lab/transport_data.h"
#include "workspace/json_fields.h"

// Measured data as the workspace file holds them: the densities ("measured") and the transport data
// ("transport"), each an optional member of the document. Numbers are written in the shortest form
// that reads back to the same double, so saving and opening keep every point bit for bit.
namespace pnj {

// {"file", "column": "n"|"p"|"rh", "carrier": "electrons"|"holes", "hall_factor",
//  "points": [{"line", "T_K", "density_cm-3", "uncertainty_cm-3"}, ...]}
TJson MeasuredJson(const TMeasuredData& data);
// False with the error naming the field "measured" when anything is off: the same points the reader
// accepts (T and density positive and finite, σ >= 0, three or more).
bool ReadMeasuredJson(const TJson& json, TMeasuredData& data, TError& error);

// {"file", "resistive": "none"|"rho"|"sigma"|"voltage", "hall": "none"|"rh"|"voltage", "unit": "K"|"degC",
//  "geometry": {"thickness_m", "width_m", "length_m", "current_A", "field_T"} (only with a voltage column),
//  "points": [{"line", "T_K", "rho_ohm_cm", "rho_uncertainty_ohm_cm", "RH_cm3_C", "RH_uncertainty_cm3_C"},
//  ...]}, a point's ρ or R_H pair left out when it has none.
TJson TransportDataJson(const TTransportData& data);
// False with the error naming the field under "transport" when anything is off: what the reader
// accepts (T and ρ positive, R_H finite, uncertainties >= 0, at least ρ or R_H per point and only of a
// kind the data have, three or more points, a usable geometry for a voltage column).
bool ReadTransportDataJson(const TJson& json, TTransportData& data, TError& error);

}  // namespace pnj
