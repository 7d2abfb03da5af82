#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/carrier_model.h"

// The calculate command: read the four inputs, solve at T = 10, 20, ..., 1000 K, and hand each
// temperature's results to a consumer.
namespace pnj {

struct TResultRow {
  double temperature = 0;  // T
  double fermiLevel = 0;   // Ef
  double electrons = 0;    // n
  double holes = 0;        // p
  bool converged = true;   // false: Ef only marks where the bisection bracket ended
};

// What a sweep reports besides its rows; filled as the sweep goes, so it is complete up to the
// temperature at which a solver error ended it.
struct TSweepReport {
  int rowsDelivered = 0;
  long rangeErrors = 0;                           // exponentials past their range, all temperatures
  std::vector<double> unconvergedTemperatures;    // in K, increasing
};

using TRowConsumer = std::function<void(int row, const TResultRow& result, double x)>;

// Solves at every temperature in increasing order and calls consume(r, row, 1000/T) before the next
// one. A solver error propagates; the consumer has then had every earlier row.
void RunTemperatureSweep(const TDopingInput& input, const TRowConsumer& consume, TSweepReport* report = nullptr);

// The two operations the calculate command writes through.
class ICellWriter {
 public:
  virtual ~ICellWriter() = default;
  virtual void SetCell(int column, int row, const std::string& text) = 0;
};

// The colour marker that makes a point take its series' own colour.
inline constexpr std::uint32_t kAutomaticColour = 0x80000000u;

class IPlotWriter {
 public:
  virtual ~IPlotWriter() = default;
  // series is 1, 2 or 3 (Ef, n, p); returns the index the point landed at.
  virtual int AddPlotPoint(int series, double x, double y, const std::string& label, std::uint32_t colour) = 0;
};

// Returns the text of Edit1 .. Edit4 (editNumber 1 to 4); called at most once each, in order.
using TInputTextSource = std::function<std::string(int editNumber)>;

// Reads the four texts with ParseNumberText (the first invalid one ends the command with its
// error, before anything is computed), runs the sweep and writes each row: points to series 1, 2,
// 3, then cells 0..3 of row r. report, when given, is filled as the sweep goes.
void RunCalculateCommand(const TInputTextSource& inputText, IPlotWriter& plots, ICellWriter& cells,
                         TSweepReport* report = nullptr);

}  // namespace pnj
