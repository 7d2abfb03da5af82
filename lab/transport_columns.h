#pragma once

#include <string>
#include <string_view>

#include "core/message_language.h"
#include "lab/transport_data.h"

// The columns of a transport table as the command line's --column names them, and the Python module's
// columns= alike.
namespace pnj {

// Reads "rho,u,rh,u": column 1 is T, then one column per item in order; u is the standard uncertainty of
// the quantity before it and - a column to skip. The error text in language, or empty.
std::string ParseTransportColumns(std::string_view value, TTransportColumns& columns,
                                  TLanguage language = MessageLanguage());

// The key of a column kind: "rho", "sigma", "v"; "rh", "vh"; "" for none.
const char* ResistiveColumnKey(TResistiveColumn kind);
const char* HallColumnKey(THallColumn kind);

}  // namespace pnj
