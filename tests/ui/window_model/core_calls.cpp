#include "tests/ui/window_model/core_calls.h"

#include "core/number_text.h"
#include "results/results_file.h"

namespace pnj::window_model {

double ParseInput(const std::string& text, char decimalSymbol) {
  return ParseNumberText(text, decimalSymbol);
}

std::string CellText(double value, char decimalSymbol) {
  return FormatCellNumber(value, decimalSymbol);
}

std::string FileNumberText(double value) {
  return FormatFileNumber(value);
}

std::optional<double> ReadFileToken(std::string_view token) {
  TFileNumberReader reader(token);
  double value = 0;
  if (!ReadFileNumber(reader, value) || reader.Position() != token.size()) return std::nullopt;
  return value;
}

TSolved Solve(double temperature, const std::array<double, 4>& inputs) {
  const TDopingInput input{inputs[0], inputs[1], inputs[2], inputs[3]};
  TSolverStats stats;
  const TCarrierState state = SolveFermiLevel(temperature, input, &stats);
  return {state.fermiLevel, state.electrons, state.holes, stats.converged, stats.rangeErrors};
}

double InverseTemperature(double temperature) {
  return static_cast<double>(1000.0L / temperature);
}

TCalculation CalculateUnder(const std::array<double, 4>& inputs, const TCoreModel& model) {
  return ::pnj::Calculate(TDopingInput{inputs[0], inputs[1], inputs[2], inputs[3]}, model);
}

std::string CaptionOf(const std::array<std::string, 4>& texts, const std::string& modelLabel) {
  return CalculationCaption({texts, modelLabel});
}

std::string WorkspaceInputError(const std::string& file, int entry, int input, const std::string& text) {
  TError error;
  error.code = TErrorCode::WorkspaceInvalidInput;
  error.fileName = file;
  error.entry = entry;
  error.input = input;
  error.text = text.size() <= 64 ? text : text.substr(0, 64) + "…";
  return MessageText(error);
}

std::vector<std::string> LegendNames(const std::vector<TCalculationName>& names) {
  return DistinguishingCaptions(names);
}

}  // namespace pnj::window_model
