#pragma once

#include "core/carrier_model.h"
#include "core/mobility.h"
#include "core/model.h"
#include "tests/lab/transport_truth.h"

// The program's model and inputs for a truth of transport_truth.h.
namespace pnj::test {

// The model with every number the truth uses, so only the free parameters differ.
inline TModel ModelOf(const TTransportTruth& t) {
  TModel model = DefaultModel();
  TMaterial& m = model.material;
  m.bandGapAtZero = t.gap0;
  m.varshniAlpha = t.varshniAlpha;
  m.varshniBeta = t.varshniBeta;
  m.electronMassRatio = t.electronMass;
  m.holeMassRatio = t.holeMass;
  m.massTemperature = TMassTemperature::Constant;
  model.donorDegeneracy = t.donorDegeneracy;
  model.acceptorDegeneracy = t.acceptorDegeneracy;
  TMobilityModel& mu = m.mobility;
  mu.impurityScattering = TImpurityScattering::ConwellWeisskopf;
  mu.electrons = {
      .lattice300 = t.mun300, .latticeExponent = t.alphaN, .conductivityMass = t.electronConductivityMass};
  mu.holes = {
      .lattice300 = t.mup300, .latticeExponent = t.alphaP, .conductivityMass = t.holeConductivityMass};
  mu.relativePermittivity = t.permittivity;
  mu.hallFactor = t.hallFactor;
  return model;
}

inline TDopingInput InputOf(const TTransportTruth& t) {
  return {t.donorDepthMeV, t.donorDensity, t.acceptorDepthMeV, t.acceptorDensity};
}

}  // namespace pnj::test
