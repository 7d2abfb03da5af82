#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "core/number_text.h"
#include "core/transport.h"
#include "tests/ui/build_paths.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/dialogs/measured_data_dialog.h"
#include "ui/texts/fit_text.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

class MeasurementPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TMainWindow>(dialogs);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  // Writes text as a file and scripts the column dialog to answer with it.
  void Answer(const std::string& text, TDataColumns columns = {0, 1, 2},
              TMeasuredQuantity quantity = TMeasuredQuantity::HallCoefficient) {
    const std::string name = folder.filePath(QString::number(files++) + ".csv").toStdString();
    std::ofstream(name, std::ios::binary) << text;
    dialogs.measuredAnswers.push_back(TMeasuredDataChoice{name, columns, quantity, 1, std::nullopt, {}});
  }
  TMeasurementPage& Page() { return *Parts(*form).measurementPage; }

  QTemporaryDir folder;
  int files = 0;
  TScriptedDialogs dialogs;
  std::unique_ptr<TMainWindow> form;
};

TEST_F(MeasurementPageTest, ComesAfterTheIonisationPage) {
  EXPECT_EQ(Parts(*form).pages->indexOf(Page().page),
            Parts(*form).pages->indexOf(Parts(*form).physicsPages->ionisationPage) + 1);
}

TEST_F(MeasurementPageTest, OpensDataAndRefusesABadFileWithoutChangingIt) {
  Answer("T,R,u\n20,-1e10,1e8\n30,-1e9,0\n40,-1e8,1e6\n");
  Page().OpenMeasuredData();
  ASSERT_TRUE(form->Workspace().Measured());
  EXPECT_EQ(Page().measuredPoints->count(), 3);
  EXPECT_EQ(Page().errorBars.size(), 2u);  // none for the point without an uncertainty
  const TMeasuredData before = *form->Workspace().Measured();

  Answer("T,R,u\n20,-1e10,1e8\n30,abc,0\n40,-1e8,1e6\n");
  Page().OpenMeasuredData();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_NE(dialogs.errors[0].find("3 行 2 列"), std::string::npos) << dialogs.errors[0];
  EXPECT_EQ(*form->Workspace().Measured(), before);

  Page().OpenMeasuredData();  // cancelled: nothing asked of the workspace
  EXPECT_EQ(*form->Workspace().Measured(), before);
  EXPECT_EQ(dialogs.errors.size(), 1u);
}

TEST_F(MeasurementPageTest, FitsShowsResidualsAndKeepsTheFittedCalculation) {
  std::ifstream example(std::string(test::kSourceDir) + "/examples/hall_measurement.csv", std::ios::binary);
  Answer(std::string(std::istreambuf_iterator<char>(example), {}));
  Page().OpenMeasuredData();
  Parts(*form).donorDepthEdit->setText("40");
  Parts(*form).donorDensityEdit->setText("5e15");
  Parts(*form).acceptorDensityEdit->setText("1e15");
  Page().Fit();
  const QString text = Page().fitLabel->text();
  EXPECT_TRUE(text.contains(QString::fromUtf8("ΔEd1 = 44."))) << text.toStdString();
  // The model above the result, and the fixed model said to be no sample's material.
  EXPECT_TRUE(text.startsWith(QString::fromUtf8("モデル: 固定モデル — 試料の材料を選んでください\n")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QString::fromUtf8("古くなっています")));
  const TModel fitted = form->Workspace().Model();
  form->Workspace().SetModel(*FindModelPreset("si"));
  EXPECT_TRUE(Page().fitLabel->text().contains(QString::fromUtf8("このフィットは古くなっています")));
  form->Workspace().SetModel(fitted);
  EXPECT_EQ(Page().fitLabel->text(), text);
  EXPECT_TRUE(text.contains(QString::fromUtf8("±")));
  EXPECT_EQ(Page().residualPoints->count(), 40);
  EXPECT_GT(Page().fittedCurve->count(), 90);
  ASSERT_TRUE(Page().keepButton->isEnabled());
  const std::size_t kept = form->Workspace().Calculations().size();
  Page().KeepFit();
  ASSERT_EQ(form->Workspace().Calculations().size(), kept + 1);
  const TKeptCalculation& last = form->Workspace().Calculations().back();
  EXPECT_EQ(last.calculation.input.donorDepthMeV, Page().LastFit()->fitted.donorDepthMeV);
  EXPECT_EQ(std::stod(last.texts[0]), Page().LastFit()->fitted.donorDepthMeV);  // texts read back exactly
  // Its name in the lists shows its values to five significant digits, not those texts.
  QListWidget* list = Parts(*form).physicsPages->bandList;
  const std::string listed = list->item(list->count() - 1)->text().toStdString();
  EXPECT_NE(listed.find("ΔEd1=" + RoundedText(last.calculation.input.donorDepthMeV, 5) +
                        " meV, Nd1=" + RoundedText(last.calculation.input.donorDensity, 5)),
            std::string::npos)
      << listed;
  if (last.texts[0] != RoundedText(last.calculation.input.donorDepthMeV, 5)) {
    EXPECT_EQ(listed.find(last.texts[0]), std::string::npos) << listed;
  }
  // Off screen, the page draws the kept calculations once it is shown.
  EXPECT_TRUE(Page().keptCurves.empty());
  Parts(*form).pages->setCurrentWidget(Page().page);
  EXPECT_EQ(Page().keptCurves.size(), kept + 1);

  // All four free on five points: said undetermined, with no numbers, and nothing to keep.
  Answer("20,-1.7e11\n60,-2.5e4\n150,-700\n250,-630\n350,-625\n", {0, 1, -1});
  Page().OpenMeasuredData();
  for (QCheckBox* box : Page().freeBoxes) box->setChecked(false);
  for (int k : {0, 1, 2, 3}) Page().freeBoxes[k]->setChecked(true);
  Page().Fit();
  const QString open = Page().fitLabel->text();
  EXPECT_TRUE(open.contains(QString::fromUtf8("決まらないパラメータ"))) << open.toStdString();
  EXPECT_TRUE(open.contains(QString::fromUtf8("ΔEa1")));
  EXPECT_FALSE(open.contains(QString::fromUtf8("±")));
  EXPECT_FALSE(Page().keepButton->isEnabled());
}

TEST_F(MeasurementPageTest, SlopeOverTheBoxesRange) {
  // n = T^(3/4) 1e15 exp(-0.0225 eV / kT): uncompensated freeze-out of ΔEd1 = 45 meV under Nd1 = 1e18.
  std::string text;
  for (int t = 15; t <= 30; ++t)
    text += std::to_string(t) + " " +
            std::to_string(std::pow(t, 0.75) * 1e9 * std::exp(-0.0225 / (8.617e-5 * t))) + "\n";
  Answer(text, {0, 1, -1}, TMeasuredQuantity::Electrons);
  Page().OpenMeasuredData();
  Parts(*form).donorDensityEdit->setText("1e18");
  Parts(*form).acceptorDensityEdit->setText("0");
  Page().slopeFromEdit->setText("35");  // 1000/T: 28.6 K
  Page().slopeToEdit->setText("60");    // 16.7 K
  Page().Slope();
  const QString slope = Page().slopeLabel->text();
  EXPECT_TRUE(slope.startsWith(QString::fromUtf8("E_A = 22.5"))) << slope.toStdString();
  EXPECT_TRUE(slope.contains(QString::fromUtf8("≈ ΔEd1/2")));
  // Without a fit the slope is judged by the window's input: one that is no number is said.
  Parts(*form).acceptorDensityEdit->setText("0x");
  Page().Slope();
  EXPECT_EQ(Page().slopeLabel->text(), QString::fromUtf8("入力が数値ではありません"));
}

// A table read as transport opens "輸送フィット" beside the window: ρ and R_H as points, the joint fit
// with the window's inputs and model as its start, and the fitted curves through the points.
TEST_F(MeasurementPageTest, ReadsTransportAndFitsItInItsOwnWindow) {
  TTransportColumns columns;
  columns.resistiveKind = TResistiveColumn::Resistivity;
  columns.resistive = 1;
  columns.hallKind = THallColumn::HallCoefficient;
  columns.hall = 2;
  TMeasuredDataChoice bad{folder.filePath("bad.csv").toStdString(), {}, {}, 1, columns, {}};
  std::ofstream(bad.fileName) << "T,rho,rh\n300,3,6000\n310,0,5000\n320,2,4000\n";
  dialogs.measuredAnswers.push_back(bad);
  Page().OpenMeasuredData();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_NE(dialogs.errors[0].find("3 行 2 列"), std::string::npos) << dialogs.errors[0];
  EXPECT_TRUE(!Page().TransportFit() || !Page().TransportFit()->Data());

  TMeasuredDataChoice plate{
      std::string(test::kSourceDir) + "/tests/cli/transport/ge_plate_rho_rh.txt", {}, {}, 1, columns, {}};
  dialogs.measuredAnswers.push_back(plate);
  form->Workspace().SetModel(*FindModelPreset("ge"));
  Parts(*form).donorDensityEdit->setText("0");
  Parts(*form).acceptorDensityEdit->setText("2e15");
  Parts(*form).acceptorDepthEdit->setText("11");
  Page().OpenMeasuredData();
  TTransportFitWindow* window = Page().TransportFit();
  ASSERT_TRUE(window && window->Data());
  EXPECT_TRUE(window->window->isVisible());
  EXPECT_EQ(window->measuredResistivity->count(), 24);
  EXPECT_EQ(window->measuredHall->count(), 24);
  EXPECT_EQ(window->fittedResistivity->count(), 0);

  window->Fit();
  ASSERT_TRUE(window->LastFit());
  ASSERT_EQ(window->LastFit()->status, TTransportFitStatus::Fitted) << window->fitLabel->text().toStdString();
  EXPECT_GT(window->fittedResistivity->count(), 50);
  // The reversal's line whole: in K and in °C, 0 °C being 273.15 K.
  ASSERT_TRUE(form->Workspace().TransportFit() && form->Workspace().TransportFit()->fitted);
  const std::optional<double> reversal = HallSignReversal(*form->Workspace().TransportFit()->fitted);
  ASSERT_TRUE(reversal);
  EXPECT_GT(*reversal, 370);
  EXPECT_TRUE(window->fitLabel->text().split('\n').contains(
      QString::fromUtf8("R_H の符号反転: ") +
      QString::asprintf("%.1f K (%.1f °C)", *reversal, *reversal - 273.15)))
      << window->fitLabel->text().toStdString();
  EXPECT_EQ(form->Workspace().Model(), *FindModelPreset("ge"));  // the fit changes no model of the window
  EXPECT_TRUE(window->fitLabel->text().startsWith(QString::fromUtf8("モデル: Ge、ボルツマン統計\n")))
      << window->fitLabel->text().toStdString();
  EXPECT_FALSE(window->fitLabel->text().contains(QString::fromUtf8("固定モデル")));
  // Another model in the window: the fit on show is out of date, and back again it is not.
  form->Workspace().SetModel(*FindModelPreset("si"));
  EXPECT_TRUE(window->fitLabel->text().contains(
      QString::fromUtf8("モデルが変わりました: このフィットは古くなっています")));
  form->Workspace().SetModel(*FindModelPreset("ge"));
  EXPECT_FALSE(window->fitLabel->text().contains(QString::fromUtf8("古くなっています")));
  // "輸送特性" draws the same points and the fitted curves, from the workspace, when it is shown.
  TTransportPage& page = *Parts(*form).transportPage;
  Parts(*form).pages->setCurrentWidget(page.page);
  EXPECT_EQ(page.measuredResistivity->count(), 24);
  EXPECT_EQ(page.measuredPositiveHall->count() + page.measuredNegativeHall->count(), 24);
  EXPECT_GT(page.measuredNegativeHall->count(), 0);
}

}  // namespace
}  // namespace pnj

namespace pnj {
namespace {

// The column dialog read as transport: the box's columns, kinds, unit and sample become the choice; a
// sample field that is not a number gives none.
TEST(MeasuredDataDialogTest, TransportBoxMakesTheChoice) {
  TMeasuredDataDialog dialog("plate.csv", ReadDataTable("T,U,u,UH\n20,1.9,0.02,0.047\n"));
  EXPECT_TRUE(dialog.Choice()->transport);  // guessed from the headings U and UH
  TTransportColumnsBox& box = *dialog.transportBox;
  box.setChecked(true);
  EXPECT_FALSE(dialog.quantityColumn->isEnabled());
  box.resistiveKind->setCurrentIndex(2);  // U
  box.resistiveUncertainty->setCurrentIndex(3);
  box.hallColumn->setCurrentIndex(4);  // a table of T, ρ, R_H starts at column 3
  box.hallKind->setCurrentIndex(1);    // U_H
  box.temperatureUnit->setCurrentIndex(1);
  const char* sample[5] = {"1e-3", "0.01", "0.02", "0.03", "0.25"};
  for (int k = 0; k < 5; ++k) box.geometry[k]->setText(sample[k]);
  const std::optional<TMeasuredDataChoice> choice = dialog.Choice();
  ASSERT_TRUE(choice && choice->transport);
  const TTransportColumns& c = *choice->transport;
  EXPECT_EQ(c.resistiveKind, TResistiveColumn::SampleVoltage);
  EXPECT_EQ(c.resistive, 1);
  EXPECT_EQ(c.resistiveUncertainty, 2);
  EXPECT_EQ(c.hallKind, THallColumn::HallVoltage);
  EXPECT_EQ(c.hall, 3);
  EXPECT_EQ(c.hallUncertainty, -1);
  EXPECT_EQ(choice->transportRead.unit, TTemperatureUnit::Celsius);
  EXPECT_EQ(choice->transportRead.geometry.field, 0.25);
  box.geometry[4]->setText("0,25");
  EXPECT_FALSE(dialog.Choice());
}

// A weighted fit whose χ² its uncertainties cannot explain says so beside its numbers; an unweighted one
// says where its σ came from.
TEST(FitTextTest, AnImprobableChiSquaredIsSaid) {
  const struct {
    double chiSquared;
    bool weighted;
    bool said;
    const char* chiSquaredLine;  // σ from the scatter makes χ²/dof 1 by construction
  } cases[] = {{12.0, true, false, "12 点を使用, χ²/dof = 1.2"},
               {157.0 * 10, true, true, "12 点を使用, χ²/dof = 157"},
               {157.0 * 10, false, false, "12 点を使用, χ²/dof = 1"},
               {12.0, false, false, "12 点を使用, χ²/dof = 1"}};
  for (const auto& c : cases) {
    TFitResult fit;
    fit.status = TFitStatus::Fitted;
    fit.weighted = c.weighted;
    fit.chiSquared = c.chiSquared;
    fit.degreesOfFreedom = 10;
    fit.pointsUsed = 12;
    const QStringList lines = FitText(fit, TMeasuredData{}).lines;
    const QString text = lines.join('\n');
    EXPECT_EQ(text.contains(QString::fromUtf8("χ² が大きすぎます")), c.said) << text.toStdString();
    EXPECT_EQ(lines.value(0).toStdString(), c.chiSquaredLine);
    // Only an unweighted fit's σ comes from the scatter, and says so under the χ² line.
    EXPECT_EQ(lines.contains(QString::fromUtf8("(不確かさはばらつきから)")), !c.weighted)
        << text.toStdString();
  }
}

// Each fitted value with its σ to two figures and its unit: meV for depths, cm⁻³ for densities, none for r_H.
TEST(FitTextTest, EachValueWithItsUncertaintyAndUnit) {
  TFitResult fit;
  fit.status = TFitStatus::Fitted;
  fit.weighted = true;
  fit.chiSquared = 10;
  fit.degreesOfFreedom = 10;
  fit.pointsUsed = 13;
  fit.parameters = {TFitParameter::DonorDepth, TFitParameter::DonorDensity, TFitParameter::HallFactor};
  fit.values = {45.123456, 1.2345e16, 1.18};
  fit.uncertainties = {0.5123, 2.1e14, 0.0123};
  fit.correlations = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const QStringList lines = FitText(fit, TMeasuredData{}).lines;
  for (const char* expected :
       {"ΔEd1 = 45.123 ± 0.51 meV", "Nd1 = 1.2345e+16 ± 2.1e+14 cm⁻³", "r_H = 1.18 ± 0.012"})
    EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << " in\n"
                                                             << lines.join('\n').toStdString();
}

}  // namespace
}  // namespace pnj
