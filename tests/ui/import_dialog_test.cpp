// The column dialog with files as students bring them: its first choice guessed from the headings and
// signs, each preview row as it will be read, every setting kept when the reader refuses, the last
// import's settings for the next file, and the lab's Hall-voltage file fitted through the window.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "core/transport.h"
#include "tests/ui/build_paths.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/dialogs/measured_data_dialog.h"
#include "ui/pages/transport_fit_window.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

const std::string kLabFile = std::string(test::kSourceDir) + "/tests/cli/transport/ge_plate_hall_mv.txt";

std::string LabText() {
  std::ifstream file(kLabFile, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

void SetPlate(TTransportColumnsBox& box) {
  const char* sample[5] = {"1e-3", "10e-3", "20e-3", "30e-3", "0.25"};
  for (int k = 0; k < 5; ++k) box.geometry[k]->setText(sample[k]);
}

TEST(ImportDialogTest, GuessesColumnsKindsAndUnitsFromHeadingsAndSigns) {
  {
    // The lab file: "Tp/°C  UH/mV". The Hall voltage is no ρ column, and it is in mV.
    const TMeasuredDataDialog dialog("lab.txt", ReadDataTable(LabText()));
    const TTransportColumnsBox& box = *dialog.transportBox;
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(dialog.temperatureColumn->currentIndex(), 0);
    EXPECT_EQ(box.temperatureUnit->currentText(), "°C");
    EXPECT_EQ(box.resistiveColumn->currentIndex(), 0);  // なし
    EXPECT_EQ(box.hallColumn->currentIndex(), 2);       // column 2
    EXPECT_EQ(box.hallKind->currentIndex(), 1);         // U_H
    EXPECT_EQ(box.hallUnit->currentText(), "mV");
  }
  {
    // RH of one sign, negative: the Hall coefficient read as a density, not n.
    const TMeasuredDataDialog dialog("rh.csv", ReadDataTable("T,RH\n100,-5e3\n200,-3e3\n300,-1e3\n"));
    EXPECT_FALSE(dialog.transportBox->isChecked());
    EXPECT_EQ(dialog.quantityKind->currentIndex(), 2);
    EXPECT_EQ(dialog.quantityColumn->currentIndex(), 1);
  }
  {
    // "t_C" is in °C; ρ and R_H changing sign are transport.
    const TMeasuredDataDialog dialog("t_c.csv",
                                     ReadDataTable("t_C,rho,RH\n20,2.5,600\n60,1.5,-200\n100,0.5,-90\n"));
    const TTransportColumnsBox& box = *dialog.transportBox;
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(box.temperatureUnit->currentText(), "°C");
    EXPECT_EQ(box.resistiveColumn->currentIndex(), 2);
    EXPECT_EQ(box.hallColumn->currentIndex(), 3);
    EXPECT_EQ(box.hallKind->currentIndex(), 0);  // R_H
  }
  {
    // Densities in m^-3 with their uncertainty column.
    const TMeasuredDataDialog dialog("n.csv",
                                     ReadDataTable("T/K;n/m^-3;u(n)/m^-3\n100;1e21;1e19\n200;2e21;2e19\n"));
    EXPECT_FALSE(dialog.transportBox->isChecked());
    EXPECT_EQ(dialog.quantityKind->currentIndex(), 0);
    EXPECT_EQ(dialog.quantityUnit->currentText(), "m⁻³");
    EXPECT_EQ(dialog.uncertaintyColumn->currentIndex(), 3);
  }
}

TEST(ImportDialogTest, PreviewShowsHowEachRowIsReadAndARefusalKeepsEverySetting) {
  TMeasuredDataDialog dialog("lab.txt", ReadDataTable(LabText()));
  SetPlate(*dialog.transportBox);
  const int read = dialog.preview->columnCount() - 1;
  // 26.3 °C is 299.45 K; 54.57 mV * 1e-3 m / (0.03 A * 0.25 T) is 7.276e-3 m^3/C.
  EXPECT_EQ(dialog.preview->item(0, read)->text(), QString::fromUtf8("T = 299.45 K, R_H = 7276 cm³/C"));
  EXPECT_TRUE(dialog.reading->text().startsWith(QString::fromUtf8("57 点を読みます; 単位: T °C")))
      << dialog.reading->text().toStdString();

  // A typo is refused at its row: OK keeps the dialog open with every setting as it was.
  TMeasuredDataDialog typo("typo.txt", ReadDataTable("Tp/°C\tUH/mV\n26.0\t54.45\n27.5\t54,4.1\n30\t54.0\n"));
  SetPlate(*typo.transportBox);
  typo.transportBox->hallUnit->setCurrentIndex(2);  // µV, by hand
  typo.show();
  typo.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  EXPECT_NE(typo.result(), QDialog::Accepted);
  EXPECT_TRUE(typo.isVisible());
  EXPECT_EQ(typo.hint->text(), QString::fromUtf8("3 行 2 列: 「54,4.1」は数値ではありません"));
  EXPECT_EQ(typo.preview->item(1, typo.preview->columnCount() - 1)->text(), typo.hint->text());
  EXPECT_EQ(typo.transportBox->geometry[4]->text(), "0.25");
  EXPECT_EQ(typo.transportBox->hallUnit->currentText(), "µV");
  EXPECT_TRUE(typo.transportBox->isChecked());

  // The next file of the same layout opens with these settings; another layout keeps the sample only.
  dialog.transportBox->hallKind->setCurrentIndex(1);
  dialog.transportBox->hallUnit->setCurrentIndex(0);  // V, by hand
  const TMeasuredDataSettings settings = dialog.Settings();
  const TMeasuredDataDialog next("lab2.txt", ReadDataTable(LabText()), nullptr, settings);
  EXPECT_EQ(next.transportBox->hallUnit->currentText(), "V");
  EXPECT_EQ(next.transportBox->geometry[0]->text(), "1e-3");
  const TMeasuredDataDialog other("other.txt", ReadDataTable("T\tU_H (µV)\n300\t120\n310\t-20\n"), nullptr,
                                  settings);
  EXPECT_EQ(other.transportBox->hallUnit->currentText(), "µV");
  EXPECT_EQ(other.transportBox->geometry[4]->text(), "0.25");
}

// The lab file read unchanged through the dialog and fitted in "輸送フィット" with Na1, μn and r_H: the
// fitted R_H changes sign within 5 K of where the measured voltage does.
TEST(ImportDialogTest, TheLabFileFitsItsSignReversalThroughTheWindow) {
  TScriptedDialogs dialogs;
  TMainWindow form(dialogs);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Workspace().SetModel(*FindModelPreset("ge"));
  Parts(form).donorDensityEdit->setText("0");
  Parts(form).acceptorDensityEdit->setText("1e15");
  Parts(form).acceptorDepthEdit->setText("11");
  TMeasuredDataDialog dialog(kLabFile, ReadDataTable(LabText()));
  SetPlate(*dialog.transportBox);
  dialogs.measuredAnswers.push_back(dialog.Choice());
  Parts(form).measurementPage->OpenMeasuredData();
  TTransportFitWindow* window = Parts(form).measurementPage->TransportFit();
  ASSERT_NE(window, nullptr);
  for (QCheckBox* box : window->freeBoxes) box->setChecked(false);
  for (TTransportParameter p : {TTransportParameter::AcceptorDensity, TTransportParameter::ElectronMobility,
                                TTransportParameter::HallFactor})
    window->freeBoxes[static_cast<int>(p)]->setChecked(true);
  window->Fit();
  const std::optional<TWorkspaceTransportFit>& fit = form.Workspace().TransportFit();
  ASSERT_TRUE(fit && fit->result.status == TTransportFitStatus::Fitted)
      << window->fitLabel->text().toStdString();
  const std::optional<double> reversal =
      HallSignReversal(Calculate(fit->result.fitted, fit->result.fittedModel));
  ASSERT_TRUE(reversal);
  // Measured: on the straight line between the two rows whose voltages differ in sign.
  const TTransportData& data = *form.Workspace().Transport();
  double measured = NAN;
  for (std::size_t k = 1; k < data.points.size() && std::isnan(measured); ++k) {
    const TTransportPoint &a = data.points[k - 1], &b = data.points[k];
    if (a.hallCoefficient > 0 && b.hallCoefficient <= 0)
      measured = a.temperature + (b.temperature - a.temperature) * a.hallCoefficient /
                                     (a.hallCoefficient - b.hallCoefficient);
  }
  EXPECT_LT(std::fabs(*reversal - measured), 5);
  // r_H near 1: the millivolts were read as such (as volts it would be 1000).
  const std::vector<TTransportParameter>& parameters = fit->result.parameters;
  const auto at = std::find(parameters.begin(), parameters.end(), TTransportParameter::HallFactor);
  ASSERT_NE(at, parameters.end());
  EXPECT_NEAR(fit->result.values[static_cast<std::size_t>(at - parameters.begin())], 1, 0.05);
}

}  // namespace
}  // namespace pnj
