// "輸送フィット": the workspace's transport data and fit shown, kept as a calculation, the conductivity
// slope with the command line's numbers, and the improbable χ² said as the density fit says it.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>

#include "cli/transport_export.h"
#include "core/number_text.h"
#include "tests/ui/build_paths.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/pages/window_placement.h"
#include "ui/texts/fit_text.h"
#include "ui/texts/transport_fit_text.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

// The lab's p-type germanium plate, measured as voltages in °C with uncertainties, as the command line
// reads it in its golden case.
TTransportData Plate() {
  std::ifstream file(std::string(test::kSourceDir) + "/tests/cli/transport/ge_plate_voltages.csv",
                     std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(file), {});
  TTransportColumns columns;
  columns.resistiveKind = TResistiveColumn::SampleVoltage;
  columns.resistive = 1;
  columns.resistiveUncertainty = 2;
  columns.hallKind = THallColumn::HallVoltage;
  columns.hall = 3;
  columns.hallUncertainty = 4;
  TTransportDataResult read =
      ReadTransportData(text, columns, {TTemperatureUnit::Celsius, {1e-3, 10e-3, 20e-3, 30e-3, 0.25}});
  if (!read.data) throw std::runtime_error("ge_plate_voltages.csv does not read");
  read.data->source = "ge_plate_voltages.csv";
  return *read.data;
}

class TransportFitWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TMainWindow>(dialogs);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Workspace().SetModel(*FindModelPreset("ge"));
    Parts(*form).donorDensityEdit->setText("0");
    Parts(*form).acceptorDensityEdit->setText("2e15");
    Parts(*form).acceptorDepthEdit->setText("11");
  }
  void TearDown() override {
    form.reset();
    UseWindowLanguage(TLanguage::Japanese, english);
  }
  // The window the measurement page made for the workspace's transport data.
  TTransportFitWindow& Window() {
    TTransportFitWindow* window = Parts(*form).measurementPage->TransportFit();
    if (window == nullptr) throw std::logic_error("no transport fit window");
    return *window;
  }
  TInputTexts Texts() const {
    return {Parts(*form).donorDepthEdit->text().toStdString(),
            Parts(*form).donorDensityEdit->text().toStdString(),
            Parts(*form).acceptorDepthEdit->text().toStdString(),
            Parts(*form).acceptorDensityEdit->text().toStdString()};
  }
  TParsedInput Parsed() const { return ParseDopingInput(Texts(), '.'); }
  TDopingInput Input() const { return Parsed().input; }

  QTranslator english;
  TScriptedDialogs dialogs;
  std::unique_ptr<TMainWindow> form;
};

// Data put in the workspace (as opening a workspace file does) bring the window up; its fit lives in the
// workspace, so a second window on it shows the same, and other data drop it from both.
TEST_F(TransportFitWindowTest, ShowsTheWorkspacesDataAndFitAndKeepsNoCopy) {
  EXPECT_EQ(Parts(*form).measurementPage->TransportFit(), nullptr);
  form->Workspace().SetTransport(Plate());
  TTransportFitWindow& window = Window();
  EXPECT_TRUE(window.window->isVisible());
  EXPECT_EQ(window.measuredResistivity->count(), 30);
  EXPECT_EQ(window.measuredHall->count(), 30);
  EXPECT_EQ(window.fitLabel->text(), QString::fromUtf8("ge_plate_voltages.csv: ρ 30 点、R_H 30 点"));
  EXPECT_FALSE(window.keepButton->isEnabled());

  TTransportFitWindow other(nullptr, form->Workspace(), [this] { return Texts(); });
  window.Fit();
  ASSERT_TRUE(form->Workspace().TransportFit());
  ASSERT_EQ(form->Workspace().TransportFit()->result.status, TTransportFitStatus::Fitted)
      << window.fitLabel->text().toStdString();
  EXPECT_EQ(window.LastFit(), &form->Workspace().TransportFit()->result);
  // The reversal in K and in °C (0 °C = 273.15 K), the whole line.
  EXPECT_TRUE(
      window.fitLabel->text().split('\n').contains(QString::fromUtf8("R_H の符号反転: 370.2 K (97.0 °C)")))
      << window.fitLabel->text().toStdString();
  EXPECT_EQ(other.fitLabel->text(), window.fitLabel->text());
  EXPECT_EQ(other.fittedHall->count(), window.fittedHall->count());
  EXPECT_GT(window.fittedResistivity->count(), 50);
  EXPECT_TRUE(window.keepButton->isEnabled());
  // "輸送特性" draws the fitted curves when shown.
  Parts(*form).pages->setCurrentWidget(Parts(*form).transportPage->page);
  EXPECT_EQ(Parts(*form).transportPage->curves.size(), 3u);  // ρ and R_H on both sides of the reversal

  TTransportData fewer = Plate();
  fewer.points.resize(20);
  form->Workspace().SetTransport(fewer);
  for (TTransportFitWindow* shown : {&window, &other}) {
    EXPECT_EQ(shown->measuredResistivity->count(), 20);
    EXPECT_EQ(shown->fittedResistivity->count(), 0);
    EXPECT_FALSE(shown->keepButton->isEnabled());
  }
  EXPECT_TRUE(Parts(*form).transportPage->curves.empty());
}

// The window's workspace commands carry the transport data: saved, dropped, and opened again they are
// the same points, and the fit window shows them.
TEST_F(TransportFitWindowTest, SavingAndOpeningTheWorkspaceCarriesTheData) {
  QTemporaryDir folder;
  const std::string name = folder.filePath("lab.pnjw").toStdString();
  form->Workspace().SetTransport(Plate());
  dialogs.fileAnswers.push_back(name);
  form->saveWorkspace();
  form->Workspace().SetTransport(std::nullopt);
  EXPECT_EQ(Window().measuredResistivity->count(), 0);
  Window().window->hide();
  dialogs.fileAnswers.push_back(name);
  form->openWorkspace();
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_EQ(form->Workspace().Transport(), Plate());
  EXPECT_TRUE(Window().window->isVisible());
  EXPECT_EQ(Window().measuredResistivity->count(), 30);
}

// The fitted model kept as a calculation: in the workspace with the fitted input as its texts, drawn on
// the pages like any kept one; no button while no fit succeeded.
TEST_F(TransportFitWindowTest, KeepsTheFittedModelAsACalculation) {
  form->Workspace().SetTransport(Plate());
  TTransportFitWindow& window = Window();
  for (QCheckBox* box : window.freeBoxes) box->setChecked(false);
  window.Fit();
  ASSERT_EQ(window.LastFit()->status, TTransportFitStatus::NothingFree);
  EXPECT_FALSE(window.keepButton->isEnabled());

  window.freeBoxes[static_cast<int>(TTransportParameter::AcceptorDensity)]->setChecked(true);
  window.freeBoxes[static_cast<int>(TTransportParameter::BandGap)]->setChecked(true);
  window.Fit();
  ASSERT_EQ(window.LastFit()->status, TTransportFitStatus::Fitted);
  const std::size_t before = form->Workspace().Calculations().size();
  window.keepButton->click();
  const std::vector<TKeptCalculation>& kept = form->Workspace().Calculations();
  ASSERT_EQ(kept.size(), before + 1);
  const TWorkspaceTransportFit& fit = *form->Workspace().TransportFit();
  EXPECT_EQ(kept.back().calculation.model, fit.result.fittedModel);
  EXPECT_NE(kept.back().calculation.model.material.bandGapAtZero,
            FindModelPreset("ge")->material.bandGapAtZero);
  EXPECT_EQ(kept.back().texts[3], ShortestText(fit.result.fitted.acceptorDensity));
  EXPECT_EQ(kept.back().calculation.rows.size(), fit.fitted->rows.size());
  Parts(*form).pages->setCurrentWidget(Parts(*form).transportPage->page);
  EXPECT_EQ(Parts(*form).transportPage->curves.size(), 6u);  // the kept one's three beside the fit's three
  EXPECT_EQ(form->Workspace().Model(), *FindModelPreset("ge"));  // the window's model stays
}

// The slope readout gives what --slope prints for the same data and range, in the window's input and
// model (no fit here): E_A and its σ, Eg(0) only where the computation gives one, and the meaning that
// names the mobility's − α·kT.
TEST_F(TransportFitWindowTest, SlopeGivesTheCommandLinesNumbers) {
  form->Workspace().SetTransport(Plate());
  TTransportFitWindow& window = Window();
  const struct {
    const char* acceptors;
    const char* from;
    const char* to;
    bool estimate;
  } cases[] = {{"2e15", "400", "440", false}, {"1e12", "440", "380", true}, {"1e12", "290", "330", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.acceptors) + " " + c.from + ".." + c.to);
    Parts(*form).acceptorDensityEdit->setText(c.acceptors);
    window.slopeFromEdit->setText(c.from);
    window.slopeToEdit->setText(c.to);
    window.slopeButton->click();
    const double t1 = std::stod(c.from), t2 = std::stod(c.to);
    const TConductivitySlope slope =
        FitConductivitySlope(Plate(), t1, t2, Input(), form->Workspace().Model());
    ASSERT_EQ(slope.status, TSlopeStatus::Fitted);
    EXPECT_EQ(slope.estimate > 0, c.estimate);
    // "# slope: …: E_A = 354.03 ± 4.7 meV …" and "# Eg(0) ≈ 2 (E_A + alpha kT) = 0.7 ± 0.01 eV".
    const std::string lines = ConductivitySlopeLines(slope, t1, t2);
    const std::size_t at = lines.find("E_A = "), end = lines.find(" meV", at);
    const std::string energy = lines.substr(at, end + 4 - at);
    const QString shown = window.slopeLabel->text();
    EXPECT_TRUE(shown.contains(QString::fromStdString(energy))) << shown.toStdString() << "\n" << lines;
    const std::size_t gap = lines.find("kT) = ");
    EXPECT_EQ(gap != std::string::npos, c.estimate);
    EXPECT_EQ(shown.contains("Eg(0) ≈"), c.estimate);
    if (gap != std::string::npos) {
      const std::string value = lines.substr(gap + 6, lines.find(" eV", gap) - gap - 6);
      EXPECT_TRUE(shown.contains(QString::fromStdString("= " + value + " eV"))) << shown.toStdString();
    }
    EXPECT_TRUE(shown.endsWith(QString::fromStdString(ConductivitySlopeMeaning(slope))));
    EXPECT_EQ(shown.contains(QString::fromUtf8("− α·kT")), slope.intrinsic);
  }
  // In English the meaning is the command line's own text.
  ASSERT_TRUE(LoadEnglishTranslation(english));
  UseWindowLanguage(TLanguage::English, english);
  window.slopeButton->click();
  const TConductivitySlope last = FitConductivitySlope(Plate(), 290, 330, Input(), form->Workspace().Model());
  EXPECT_TRUE(window.slopeLabel->text().endsWith(
      QString::fromStdString(ConductivitySlopeMeaning(last, TLanguage::English))))
      << window.slopeLabel->text().toStdString();
  EXPECT_TRUE(window.slopeLabel->text().startsWith("ln(σ T^−3/2): E_A = "));
  // Without a fit the slope needs the window's input: one that is no number is said.
  Parts(*form).acceptorDensityEdit->setText("2e1x");
  window.slopeButton->click();
  EXPECT_EQ(window.slopeLabel->text(), QString("The inputs are not numbers"));
  Parts(*form).acceptorDensityEdit->setText("1e12");
  // Boxes that are no range, and a range with too few points.
  for (const auto& [from, to, expected] :
       {std::tuple{"", "330", "Give the temperature range as two positive numbers (K)"},
        std::tuple{"-5", "330", "Give the temperature range as two positive numbers (K)"},
        std::tuple{"300", "305", "Fewer than 3 ρ values in the range (1)"},
        std::tuple{"10", "20", "No ρ values in the range"}}) {
    window.slopeFromEdit->setText(from);
    window.slopeToEdit->setText(to);
    window.slopeButton->click();
    EXPECT_EQ(window.slopeLabel->text(), QString::fromUtf8(expected)) << from << ".." << to;
  }
}

// A weighted fit whose χ² its uncertainties make improbable says so in the density fit's words; a
// probable one, or one whose σ of a quantity comes from its own scatter, does not.
TEST_F(TransportFitWindowTest, AnImprobableChiSquaredIsSaid) {
  const struct {
    double scale;        // of every uncertainty
    bool keepRhoSigmas;  // false: ρ without uncertainties, its σ from the scatter
    bool said;
  } cases[] = {{1, true, false}, {0.1, true, true}, {0.1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    TTransportData data = Plate();
    for (TTransportPoint& p : data.points) {
      p.resistivityUncertainty *= c.keepRhoSigmas ? c.scale : 0;
      p.hallUncertainty *= c.scale;
    }
    form->Workspace().SetTransport(data);
    Window().Fit();
    ASSERT_EQ(Window().LastFit()->status, TTransportFitStatus::Fitted);
    const double chance = ChiSquaredProbability(*Window().LastFit());
    EXPECT_EQ(chance < kImprobableChiSquared, c.said) << chance;
    const QString line = ImprobableChiSquaredText(chance);
    EXPECT_EQ(!line.isEmpty(), c.said);
    EXPECT_EQ(Window().fitLabel->text().contains(QString::fromUtf8("χ² が大きすぎます (確率")), c.said)
        << Window().fitLabel->text().toStdString();
    if (c.said) {
      EXPECT_TRUE(Window().fitLabel->text().contains(line));
    }
  }
}

// The data line counts each quantity where a point has it: ρ and R_H differ here.
TEST(TransportFitText, DataLineCountsEachQuantity) {
  TTransportData data;
  data.source = "plate.csv";
  data.points = {{1, 300, true, 2, 0, true, 6000, 0},
                 {2, 310, true, 2, 0, false, 0, 0},
                 {3, 320, false, 0, 0, true, 5000, 0},
                 {4, 330, true, 2, 0, false, 0, 0}};
  EXPECT_EQ(TransportDataText(data), QString::fromUtf8("plate.csv: ρ 3 点、R_H 2 点"));
}

// Closed, it comes back from its page; it opens beside the main window and wholly on the screen.
TEST_F(TransportFitWindowTest, OpensBesideTheWindowOnScreenAndComesBackFromItsPage) {
  QPushButton* button = Parts(*form).measurementPage->transportButton;
  EXPECT_FALSE(button->isEnabled());
  form->Workspace().SetTransport(Plate());
  QWidget* window = Window().window;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const QRect screen = form->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(window->geometry())) << window->geometry().x() << "," << window->geometry().y();
  EXPECT_FALSE(window->geometry().intersects(form->geometry()) &&
               screen.width() >= form->frameGeometry().width() + window->width())
      << "over the main window though the screen has room beside it";
  window->close();
  ASSERT_FALSE(window->isVisible());
  EXPECT_TRUE(button->isEnabled());
  button->click();
  EXPECT_TRUE(window->isVisible());
}

TEST(ToolWindowPlace, RightOfTheMainWindowElseLeftElseAsFarRightAsTheScreenAllows) {
  const QRect screen(0, 0, 1280, 800);
  const struct {
    QRect main;
    QSize size;
    QRect place;
  } cases[] = {
      {{186, 146, 780, 480}, {300, 400}, {966, 146, 300, 400}},   // right of it
      {{500, 100, 780, 480}, {300, 400}, {200, 100, 300, 400}},   // no room right: left of it
      {{100, 100, 1100, 480}, {300, 400}, {980, 100, 300, 400}},  // room on neither side: over it
      {{186, 600, 780, 480}, {300, 400}, {966, 400, 300, 400}},   // moved up onto the screen
      {{186, 146, 780, 480}, {1500, 900}, {0, 0, 1280, 800}},     // larger than the screen
  };
  for (const auto& c : cases) EXPECT_EQ(PlaceBeside(c.main, c.size, screen), c.place) << c.main.x();
}

}  // namespace
}  // namespace pnj
