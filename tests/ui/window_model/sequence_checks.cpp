#include "tests/ui/window_model/sequence.h"

#include <gtest/gtest.h>

#include <QtWidgets/QListWidget>

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "tests/ui/main_window_parts.h"
#include "ui/texts/display_text.h"

namespace pnj::window_model {

void TSequence::Check() {
  ASSERT_TRUE(window_) << "the window is gone";
  EXPECT_TRUE(window_->isVisible()) << "the window is no longer shown";

  const std::array<QLineEdit*, 4> edits = Edits();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(edits[i]->text().toStdString(), model_.inputs[i]) << kEditNames[i] << " changed by itself";

  // The grid as it shows the cells: it takes them when the workspace tells it of a change.
  const TResultGridModel& grid = *Parts(*window_).resultGrid->Model();
  int wrongCells = 0;
  std::string firstWrong;
  for (int row = 0; row <= kDataRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::string& expected = row == 0 ? kHeader[column] : model_.cells[column][row];
      const std::string actual = grid.CellText(column, row).toStdString();
      if (actual != expected && ++wrongCells <= 3) {
        firstWrong += "\n  cell (" + std::to_string(column) + ", " + std::to_string(row) + ") is " +
                      Shortened(actual) + ", the model says " + Shortened(expected);
      }
    }
  }
  EXPECT_EQ(wrongCells, 0) << "grid cells that differ from the model; the first:" << firstWrong;

  for (int chart = 0; chart < 3; ++chart) CheckChart(chart);
  CheckViews();

  EXPECT_EQ(dialogs_.log, model_.dialogs) << "dialogs of this step";
  EXPECT_TRUE(dialogs_.fileAnswers.empty()) << "a file dialog the model expected was never opened";
  dialogs_.fileAnswers.clear();

  CheckFiles();
}

void TSequence::CheckViews() {
  const auto& kept = model_.kept;
  std::vector<TCalculationName> names;
  for (const TKept& k : kept) names.push_back({k.texts, ModelDisplayLabel(k.model).toStdString()});
  const std::vector<std::string> legend = LegendNames(names);

  const auto& calculations = window_->Workspace().Calculations();
  ASSERT_EQ(calculations.size(), kept.size()) << "kept calculations";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(calculations[i].texts, kept[i].texts) << "kept calculation " << i;
    EXPECT_TRUE(calculations[i].calculation.model == kept[i].model) << "kept calculation " << i << "'s model";
  }

  const auto curveNames = [](const TChart& chart) {
    std::vector<std::string> shown;
    for (QLineSeries* series : chart.CalculationSeries()) shown.push_back(series->name().toStdString());
    return shown;
  };
  for (int index = 0; index < 3; ++index) {
    TChart* chart = Charts()[index];
    EXPECT_EQ(chart->ColourByCalculation(), model_.eachCalculation[index]) << kChartNames[index];
    EXPECT_EQ(chart->ColourByCalculationAction()->isChecked(), model_.eachCalculation[index])
        << kChartNames[index] << "'s menu entry";
    EXPECT_EQ(chart->chart()->legend()->isVisible(), model_.eachCalculation[index]) << kChartNames[index];
    const std::vector<std::string> expected =
        chart->ColourByCalculation() ? legend : std::vector<std::string>{};
    EXPECT_EQ(curveNames(*chart), expected) << kChartNames[index] << " curves per calculation";
    EXPECT_EQ(chart->DrawnSeries()->isVisible(), !chart->ColourByCalculation()) << kChartNames[index];
    for (TChart* copy : chart->DetachedCharts()) {
      EXPECT_EQ(copy->ColourByCalculation(), chart->ColourByCalculation())
          << kChartNames[index] << " detached";
      EXPECT_EQ(curveNames(*copy), expected) << kChartNames[index] << " detached window's curves";
      EXPECT_EQ(copy->DrawnSeries()->isVisible(), !copy->ColourByCalculation())
          << kChartNames[index] << " detached window draws the red line while drawn per calculation";
      const auto& points = copy->Series().Points();
      const auto& modelPoints = model_.points[index];
      bool same = points.size() == modelPoints.size();
      for (std::size_t i = 0; same && i < points.size(); ++i)
        same = SameBits(points[i].x, modelPoints[i].x) && SameBits(points[i].y, modelPoints[i].y);
      EXPECT_TRUE(same) << kChartNames[index] << " detached window's points";
    }
  }

  // The grid's caption and its report command follow what the grid shows.
  EXPECT_EQ(!Parts(*window_).resultCaption->Caption().isEmpty(), model_.showsCalculation)
      << "the grid's caption";
  EXPECT_EQ(Parts(*window_).resultGrid->SaveReportAction()->isEnabled(), model_.showsCalculation)
      << "the grid's report command";
  bool holdsData = model_.showsCalculation;
  for (int column = 0; column < kColumns; ++column)
    for (int row = 1; row <= kDataRows; ++row)
      holdsData = holdsData || model_.cells[column][row].find_first_not_of(' ') != std::string::npos;
  EXPECT_EQ(Parts(*window_).resultGrid->SaveCsvAction()->isEnabled(), holdsData) << "the grid's CSV command";

  TPhysicsPages& pages = *Parts(*window_).physicsPages;
  ASSERT_EQ(pages.fermiCurves.size(), kept.size()) << "band diagram's Ef curves";
  for (std::size_t i = 0; i < kept.size(); ++i) {
    std::vector<double> levels;
    for (const auto& point : pages.bandChart->CurvePoints(pages.fermiCurves[i]))
      levels.push_back(point.value);
    EXPECT_EQ(levels, kept[i].fermiLevels) << "band diagram's Ef curve " << i;
  }
  for (QListWidget* list : {pages.bandList, pages.ionisationList}) {
    std::vector<std::string> entries;
    for (int row = 0; row < list->count(); ++row) entries.push_back(list->item(row)->text().toStdString());
    std::vector<std::string> expected;
    for (const TCalculationName& name : names) expected.push_back(CaptionOf(name.texts, name.modelLabel));
    EXPECT_EQ(entries, expected) << "entries of the calculation list";
  }
  std::vector<std::string> fermiNames;
  for (const QString& name : pages.bandChart->ListedNames())
    if (name == QStringLiteral("Ef") || name.startsWith(QStringLiteral("Ef (")))
      fermiNames.push_back(name.toStdString());
  std::vector<std::string> expectedNames;
  for (const std::string& name : legend)
    expectedNames.push_back(kept.size() == 1 ? "Ef" : "Ef (" + name + ")");
  EXPECT_EQ(fermiNames, expectedNames) << "the band diagram's readout names";
}

void TSequence::CheckChart(int index) {
  const TChart* chart = Charts()[index];
  const auto& actual = chart->Series().Points();
  const auto& expected = model_.points[index];
  EXPECT_EQ(actual.size(), expected.size()) << kChartNames[index] << " points";
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (!SameBits(actual[i].x, expected[i].x) || !SameBits(actual[i].y, expected[i].y)) {
      ADD_FAILURE() << kChartNames[index] << " point " << i << " is (" << Text(actual[i].x) << ", "
                    << Text(actual[i].y) << "), the model says (" << Text(expected[i].x) << ", "
                    << Text(expected[i].y) << ")";
      break;
    }
  }

  const auto& held = model_.heldRanges[index];
  EXPECT_EQ(chart->IsUserRange(), held.has_value()) << kChartNames[index] << " zoomed or scrolled";
  if (held) {
    EXPECT_TRUE(Ranges(chart) == *held) << kChartNames[index] << " left the range the user chose";
  } else if (chart->isVisible()) {
    // Flushed while on screen: the automatic bottom range spans every point.
    const double least = index == 0 ? 0 : expected.empty() ? -1 : expected.front().x;
    const double most = index == 0 ? 100 : expected.empty() ? 1 : expected.back().x;
    EXPECT_LE(chart->BottomAxis()->min(), least) << kChartNames[index];
    EXPECT_GE(chart->BottomAxis()->max(), most) << kChartNames[index];
  }
}

void TSequence::CheckFiles() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    names.insert(entry.path().filename().string());
  std::set<std::string> expected{"folder"};
  for (const auto& [name, bytes] : model_.files) expected.insert(name);
  EXPECT_EQ(names, expected) << "files in the scratch folder";
  for (const auto& [name, bytes] : model_.files) {
    const std::string actual = ReadBytes(Path(name));
    if (actual != bytes) {
      std::size_t at = 0;
      while (at < actual.size() && at < bytes.size() && actual[at] == bytes[at]) ++at;
      ADD_FAILURE() << name << " holds " << actual.size() << " bytes, the model " << bytes.size()
                    << "; they part at byte " << at;
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(Path("folder")));
  EXPECT_FALSE(std::filesystem::exists(kProcTarget));
  EXPECT_EQ(ReadBytes(kProcExisting), procExisting_);
}

}  // namespace pnj::window_model
