#include "core/temperature_sweep.h"

#include <cmath>

#include "core/number_text.h"

namespace pnj {

namespace {
constexpr double kFirstTemperature = 10;
constexpr double kTemperatureStep = 10;
constexpr double kLastTemperature = 1000;
}  // namespace

void RunTemperatureSweep(const TDopingInput& input, const TRowConsumer& consume, TSweepReport* report) {
  TSweepReport localReport;
  TSweepReport& out = report ? *report : localReport;
  const TDopantLevels levels = DeriveDopantLevels(input);
  double rowCounter = 0;
  for (double temperature = kFirstTemperature; temperature <= kLastTemperature;
       temperature += kTemperatureStep) {
    rowCounter += 1;
    const int row = static_cast<int>(rowCounter);
    const double x = static_cast<double>(1000.0L / temperature);
    TSolverStats stats;
    const TCarrierState state =
        SolveFermiLevel(temperature, input, levels, ComputeDensitiesOfStates(temperature), &stats);
    out.rangeErrors += stats.rangeErrors;
    if (!stats.converged) out.unconvergedTemperatures.push_back(temperature);
    consume(row, TResultRow{temperature, state.fermiLevel, state.electrons, state.holes, stats.converged}, x);
    ++out.rowsDelivered;
  }
}

void RunCalculateCommand(const TInputTextSource& inputText, IPlotWriter& plots, ICellWriter& cells,
                         TSweepReport* report) {
  TDopingInput input;
  input.donorDepthMeV = ParseNumberText(inputText(1));
  input.donorDensity = ParseNumberText(inputText(2));
  input.acceptorDepthMeV = ParseNumberText(inputText(3));
  input.acceptorDensity = ParseNumberText(inputText(4));

  RunTemperatureSweep(
      input,
      [&](int row, const TResultRow& result, double x) {
        plots.AddPlotPoint(1, x, result.fermiLevel, "", kAutomaticColour);
        plots.AddPlotPoint(2, x, result.electrons, "", kAutomaticColour);
        plots.AddPlotPoint(3, x, result.holes, "", kAutomaticColour);
        cells.SetCell(0, row, FormatCellNumber(result.temperature));
        cells.SetCell(1, row, FormatCellNumber(result.fermiLevel));
        cells.SetCell(2, row, FormatCellNumber(result.electrons));
        cells.SetCell(3, row, FormatCellNumber(result.holes));
      },
      report);
}

}  // namespace pnj
