#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/family.h"
#include "core/input_fields.h"
#include "lab/density_data.h"
#include "lab/density_fit.h"
#include "lab/transport_data.h"
#include "lab/transport_model.h"

// The command line of pnjunction-sweep.
namespace pnj {

enum class TOutputFormat { Table, Csv, Json };

struct TSweepOptions {
  TInputTexts inputs = DefaultInputTexts();  // the window's input boxes, in order
  bool calculationOptionGiven = false;       // an input or a model option
  std::optional<TFamily> family;             // the one input given a list or range, and its values
  TOutputFormat format = TOutputFormat::Table;
  bool csvCaption = false;        // --csv-caption: csv starts with "# " lines naming the inputs and the model
  TModel model = DefaultModel();  // --material, --statistics, --gd, --ga and the material's numbers
  std::string outputFile;
  bool output = false;
  std::string showFile;
  bool show = false;
  std::string workspaceFile;  // --workspace: the calculations come from this file
  bool workspace = false;
  bool help = false;
  bool transport = false;  // --transport: csv and json gain σ, ρ, R_H, the Hall mobility, μn and μp
  // Measured data: --data FILE with --fit and/or --slope.
  std::string dataFile;
  bool data = false;
  TMeasuredQuantity dataQuantity = TMeasuredQuantity::Electrons;  // --column n|p|rh
  double hallFactor = 1;                                          // --hall-factor
  std::array<bool, kFitParameterCount> fitFree{};                 // --fit ed,nd,ea,na,rh
  bool fit = false;
  std::vector<int> excludedLines;  // --exclude 14,20: points read on these lines are left out of the fit
  std::optional<std::array<double, 2>> slope;  // --slope T1:T2, in K
  // Transport columns (cli/transport_options.h): --column rho,rh and the like, --celsius, the geometry.
  bool transportData = false;
  TTransportColumns transportColumns;
  TTransportReadOptions transportRead;
  bool celsius = false;
  bool geometryGiven = false;
  std::array<bool, kTransportParameterCount> transportFitFree{};  // --fit with the transport keys
  // --unit COLUMN=UNIT as given (each may list several); read once --column is known, into dataUnits for
  // --data's density table or transportRead.units for transport columns.
  std::vector<std::string> unitTexts;
  TUnitChoices dataUnits;
};

struct TOptionsParse {
  TSweepOptions options;
  std::string error;  // empty when the command line is valid; otherwise what is wrong with it
};

// Reads the arguments after the program name. "--name VALUE" and "--name=VALUE" are alike.
TOptionsParse ParseSweepOptions(const std::vector<std::string>& arguments);

}  // namespace pnj
