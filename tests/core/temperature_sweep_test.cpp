#include "core/temperature_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/number_text.h"

namespace pnj {
namespace {

struct PlotPoint {
  int series;
  double x, y;
  std::string label;
  std::uint32_t colour;
};

// Records every write of the calculate command in the order it came.
class RecordingWriters : public IPlotWriter, public ICellWriter {
 public:
  int AddPlotPoint(int series, double x, double y, const std::string& label, std::uint32_t colour) override {
    points.push_back({series, x, y, label, colour});
    events.push_back("point" + std::to_string(series));
    return 0;
  }
  void SetCell(int column, int row, const std::string& text) override {
    cells[{column, row}] = text;
    events.push_back("cell" + std::to_string(column));
  }

  std::vector<PlotPoint> points;
  std::map<std::pair<int, int>, std::string> cells;
  std::vector<std::string> events;
};

// Edit texts, recording which ones were read.
struct EditBoxes {
  std::vector<std::string> texts{"39", "1e16", "45", "1e11"};
  std::vector<int> read;
  TInputTextSource Source() {
    return [this](int editNumber) {
      read.push_back(editNumber);
      return texts.at(editNumber - 1);
    };
  }
};

TEST(TemperatureSweep, DefaultRunDeliversOneRowPerTemperatureInOrder) {
  std::vector<int> rows;
  std::vector<TResultRow> results;
  std::vector<double> xs;
  RunTemperatureSweep(TDopingInput{39, 1e16, 45, 1e11}, [&](int row, const TResultRow& result, double x) {
    rows.push_back(row);
    results.push_back(result);
    xs.push_back(x);
  });
  ASSERT_EQ(rows.size(), 100u);
  for (int r = 1; r <= 100; ++r) {
    EXPECT_EQ(rows[r - 1], r);
    EXPECT_EQ(results[r - 1].temperature, 10.0 * r);
    EXPECT_EQ(xs[r - 1], static_cast<double>(1000.0L / (10 * r))) << r;
    EXPECT_TRUE(results[r - 1].converged);
  }
  EXPECT_EQ(xs[0], 100);
  EXPECT_EQ(xs[1], 50);
  EXPECT_EQ(xs[2], 33.333333333333336);
  EXPECT_EQ(xs[3], 25);
  EXPECT_EQ(xs[99], 1);
  EXPECT_EQ(results[0].fermiLevel, 1.0908691406249997);
  EXPECT_EQ(results[0].holes, 0.0);
}

TEST(TemperatureSweep, UndopedFermiLevelStaysAtMidGapForThirtyRows) {
  std::vector<double> fermiLevels;
  RunTemperatureSweep(TDopingInput{39, 0, 45, 0},
                      [&](int, const TResultRow& result, double) { fermiLevels.push_back(result.fermiLevel); });
  for (int r = 1; r <= 30; ++r) EXPECT_EQ(fermiLevels[r - 1], 0.6) << r;
  EXPECT_EQ(fermiLevels[30], 0.5625);
}

TEST(TemperatureSweep, ReportsUnconvergedTemperaturesAndRangeErrors) {
  const struct {
    TDopingInput input;
    double firstUnconverged;  // 0: none
    bool rangeErrors;
  } cases[] = {
      {{39, 1e22, 45, 1e11}, 310, false},
      {{39, 1e21, 45, 1e11}, 520, false},
      {{39, 1e16, 45, 1e21}, 80, false},
      {{39, 3e20, 45, 1e11}, 0, false},
      {{5000, 1e16, 45, 1e11}, 0, true},
  };
  for (const auto& c : cases) {
    TSweepReport report;
    std::vector<double> flagged;
    RunTemperatureSweep(
        c.input, [&](int, const TResultRow& row, double) { if (!row.converged) flagged.push_back(row.temperature); },
        &report);
    EXPECT_EQ(report.rowsDelivered, 100);
    EXPECT_EQ(report.unconvergedTemperatures, flagged);
    EXPECT_EQ(flagged.empty() ? 0.0 : flagged.front(), c.firstUnconverged);
    EXPECT_EQ(report.rangeErrors > 0, c.rangeErrors);
  }
}

TEST(CalculateCommand, WritesPointsThenCellsForEachRow) {
  EditBoxes edits;
  RecordingWriters writers;
  TSweepReport report;
  RunCalculateCommand(edits.Source(), writers, writers, &report);

  EXPECT_EQ(edits.read, (std::vector<int>{1, 2, 3, 4}));
  ASSERT_EQ(writers.points.size(), 300u);
  ASSERT_EQ(writers.cells.size(), 400u);
  EXPECT_EQ(report.rowsDelivered, 100);
  const std::vector<std::string> firstRow{"point1", "point2", "point3", "cell0", "cell1", "cell2", "cell3"};
  EXPECT_EQ(std::vector<std::string>(writers.events.begin(), writers.events.begin() + 7), firstRow);
  for (const PlotPoint& point : writers.points) {
    EXPECT_EQ(point.label, "");
    EXPECT_EQ(point.colour, kAutomaticColour);
  }
  EXPECT_EQ(writers.points[2].x, 100);
  EXPECT_EQ(writers.points[2].y, 0.0);  // p at 10 K
  EXPECT_EQ(writers.cells[std::make_pair(0, 1)], "10");
  EXPECT_EQ(writers.cells[std::make_pair(1, 1)], "1.090869140625");
  EXPECT_EQ(writers.cells[std::make_pair(3, 1)], "0");
  EXPECT_EQ(writers.cells[std::make_pair(0, 100)], "1000");
  EXPECT_EQ(writers.cells.count(std::make_pair(0, 0)), 0u);  // the header row is not the command's
}

TEST(CalculateCommand, FirstInvalidTextEndsTheCommandBeforeAnything) {
  const struct {
    std::vector<std::string> texts;
    std::vector<int> read;
    std::string message;
  } cases[] = {
      {{"abc", "1e16", "x", "1e11"}, {1}, "'abc' は浮動小数点数ではありません"},
      {{"39", "1e16", "abc", "anything"}, {1, 2, 3}, "'abc' は浮動小数点数ではありません"},
      {{"39", "1e16", "45", " "}, {1, 2, 3, 4}, "' ' は浮動小数点数ではありません"},
      {{"39", "1e400", "45", "1e11"}, {1, 2}, "浮動小数点数のオーバーフロー"},
  };
  for (const auto& c : cases) {
    EditBoxes edits;
    edits.texts = c.texts;
    RecordingWriters writers;
    try {
      RunCalculateCommand(edits.Source(), writers, writers);
      ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_EQ(edits.read, c.read);
    EXPECT_TRUE(writers.events.empty());
  }
}

TEST(CalculateCommand, SolverOverflowKeepsTheRowsDeliveredBeforeIt) {
  EditBoxes edits;
  edits.texts = {"-1200", "-1.7976931348623157e308", "1100", "1e308"};
  RecordingWriters writers;
  TSweepReport report;
  EXPECT_THROW(RunCalculateCommand(edits.Source(), writers, writers, &report), EOverflow);
  ASSERT_GT(report.rowsDelivered, 0);
  ASSERT_LT(report.rowsDelivered, 100);
  EXPECT_EQ(writers.points.size(), 3u * report.rowsDelivered);
  EXPECT_EQ(writers.cells.size(), 4u * report.rowsDelivered);
  EXPECT_EQ(writers.cells.count(std::make_pair(0, report.rowsDelivered + 1)), 0u);
}

}  // namespace
}  // namespace pnj
