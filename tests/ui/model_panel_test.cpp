#include <gtest/gtest.h>

#include <cmath>

#include <QtGui/QScreen>
#include <QtTest/QTest>

#include "core/messages.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "tests/ui/series_values.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

// The y of a curve drawn against T, at a row's temperature.
double At(const QLineSeries* series, double temperature) {
  for (const QPointF& p : series->points()) {
    if (p.x() == temperature) return p.y();
  }
  ADD_FAILURE() << "no point at " << temperature << " K";
  return 0;
}

class ModelPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(Parts(form).bandModelButton, Qt::LeftButton);
    ASSERT_TRUE(panel.isVisible());
  }
  void Choose(const char* key) {
    const int index = panel.presetBox->findData(QString::fromUtf8(key));
    ASSERT_GE(index, 0) << key;
    panel.presetBox->setCurrentIndex(index);
    emit panel.presetBox->activated(index);
  }
  void ChooseFermiDirac() {
    panel.statisticsBox->setCurrentIndex(
        panel.statisticsBox->findData(static_cast<int>(TStatistics::FermiDirac)));
  }

  TScriptedDialogs dialogs;
  TMainWindow form{dialogs};
  TModelPanel& panel = *Parts(form).modelPanel;
  TPhysicsPages& p = *Parts(form).physicsPages;
  const TDopingInput input{39, 1e16, 45, 1e11};  // the window's starting texts
  // Chosen, silicon puts its first donor and acceptor in the depth boxes: P and B, 45 meV each.
  const TDopingInput siliconInput{45, 1e16, 45, 1e11};
};

TEST_F(ModelPanelTest, ChoosingAPresetFillsTheFieldsWithItsNumbers) {
  EXPECT_FALSE(panel.isModal());
  Choose("si");
  // Si: Eg(0) = 1.170 eV, α = 4.73e-4 eV/K, β = 636 K, m_e = 1.076, m_h = 1.037 (at 300 K: the masses that
  // give ni(300 K) = 9.76e9; 1.08 / 0.81 gave 8.1e9), g_d = 2, g_a = 4.
  const struct {
    QLineEdit* edit;
    double value;
  } si[] = {{panel.gapEdit, 1.170},           {panel.alphaEdit, 4.73e-4},  {panel.betaEdit, 636},
            {panel.electronMassEdit, 1.076},  {panel.holeMassEdit, 1.037}, {panel.donorDegeneracyEdit, 2},
            {panel.acceptorDegeneracyEdit, 4}};
  for (const auto& field : si)
    EXPECT_EQ(field.edit->text().toDouble(), field.value) << field.edit->text().toStdString();

  Choose("default");
  const TMaterial fixed = DefaultModel().material;
  EXPECT_EQ(panel.gapEdit->text().toDouble(), 1.12);
  EXPECT_EQ(panel.alphaEdit->text().toDouble(), 0);
  EXPECT_EQ(panel.electronMassEdit->text().toDouble(), fixed.electronMassRatio);
  EXPECT_EQ(panel.donorDegeneracyEdit->text().toDouble(), 1);
  EXPECT_EQ(panel.acceptorDegeneracyEdit->text().toDouble(), 1);
}

TEST_F(ModelPanelTest, ADopantOfSiliconFillsItsDepthBox) {
  const struct {
    const char* element;
    QLineEdit* edit;
    const char* depth;
  } cases[] = {{"As", Parts(form).donorDepthEdit, "54"}, {"In", Parts(form).acceptorDepthEdit, "160"}};
  for (const auto& c : cases) {
    const int index = panel.dopantBox->findText(QString::fromUtf8(c.element), Qt::MatchStartsWith);
    ASSERT_GE(index, 1) << c.element;
    panel.dopantBox->setCurrentIndex(index);
    emit panel.dopantBox->activated(index);
    EXPECT_EQ(c.edit->text().toStdString(), c.depth) << c.element;
  }
  // Each dopant fills its own box only.
  EXPECT_EQ(Parts(form).donorDepthEdit->text().toStdString(), "54");
  EXPECT_EQ(form.Model(), DefaultModel());
}

TEST_F(ModelPanelTest, DopantsAreOfferedForTheChosenMaterialOnly) {
  // Published ionisation energies: P in Si 45 meV, P in Ge 12.0 meV, Si in GaAs 5.8 meV (Sze, Physics
  // of Semiconductor Devices, fig. 1.11, 3rd ed.).
  const struct {
    const char* key;
    const char* label;
    const char* first;
  } cases[] = {{"si", "Si のドーパント", "P (ドナー, 45 meV)"},
               {"default", "Si のドーパント", "P (ドナー, 45 meV)"},
               {"ge", "Ge のドーパント", "P (ドナー, 12 meV)"},
               {"gaas", "GaAs のドーパント", "Si (ドナー, 5.8 meV)"}};
  for (const auto& c : cases) {
    Choose(c.key);
    EXPECT_TRUE(panel.dopantBox->isVisible()) << c.key;
    EXPECT_EQ(panel.dopantLabel->text().toStdString(), c.label);
    ASSERT_GT(panel.dopantBox->count(), 1) << c.key;
    EXPECT_EQ(panel.dopantBox->itemText(1).toStdString(), c.first);
    // A dopant of GaAs fills the depth box with GaAs's depth, not silicon's.
    emit panel.dopantBox->activated(1);
    EXPECT_EQ(
        Parts(form).donorDepthEdit->text().toStdString(),
        std::string(c.first).substr(std::string(c.first).find(", ") + 2,
                                    std::string(c.first).find(" meV") - std::string(c.first).find(", ") - 2));
  }
}

TEST_F(ModelPanelTest, ThePanelOpensBesideTheWindowWhollyOnScreen) {
  const QRect screen = form.screen()->availableGeometry();
  // Room on the right, room on the left only, and a window as wide as the screen.
  const struct {
    const char* name;
    QPoint at;
  } cases[] = {{"left edge", screen.topLeft()},
               {"right edge", QPoint(screen.right() - form.frameGeometry().width(), screen.top())},
               {"low", QPoint(screen.left() + 10, screen.bottom() - 50)}};
  for (const auto& c : cases) {
    panel.hide();
    form.move(c.at);
    QCoreApplication::processEvents();
    QTest::mouseClick(Parts(form).bandModelButton, Qt::LeftButton);
    const QRect shown = panel.frameGeometry();
    EXPECT_TRUE(screen.contains(shown)) << c.name;
    EXPECT_FALSE(shown.intersects(form.frameGeometry()) &&
                 screen.width() >= form.frameGeometry().width() + shown.width())
        << c.name;
  }
}

TEST_F(ModelPanelTest, AnAppliedModelCarriesIntoTheCalculationsAndTheBandDiagram) {
  Choose("si");
  ChooseFermiDirac();
  TModel expected = *FindModelPreset("si");
  expected.statistics = TStatistics::FermiDirac;
  ASSERT_EQ(form.Model(), expected);
  EXPECT_TRUE(panel.problemLabel->text().isEmpty());

  const TCalculation reference = Calculate(siliconInput, expected);
  ASSERT_EQ(reference.rows.size(), 100u);
  ASSERT_NE(FermiLevels(reference), FermiLevels(Calculate(input)));
  form.updatePreview();
  EXPECT_EQ(Ys(p.previewFermiCurve), FermiLevels(reference));
  EXPECT_EQ(p.previewFermiCurve->name().toStdString(), "Ef(入力中) (Si, フェルミ・ディラック)");

  form.calculate();
  EXPECT_EQ(Ys(p.fermiCurves.back()), FermiLevels(reference));
  // The Ef chart holds its points in increasing 1000/T.
  std::vector<double> chartEf;
  for (const TChartPoint& point : Parts(form).fermiLevelChart->Series().Points())
    chartEf.insert(chartEf.begin(), point.y);
  EXPECT_EQ(chartEf, FermiLevels(reference));

  // Varshni: Eg(T) = 1.170 - 4.73e-4 T² / (T + 636), Ec = Eg with Ev = 0; Ed1 stays 45 meV (P) below Ec.
  for (double t : {10.0, 300.0, 1000.0}) {
    const double gap = 1.170 - 4.73e-4 * t * t / (t + 636);
    EXPECT_NEAR(At(p.conductionLine, t), gap, 1e-12) << t;
    EXPECT_NEAR(At(p.donorLine, t), gap - 0.045, 1e-12) << t;
  }
  EXPECT_EQ(p.fermiCurves.back()->name().toStdString(), "Ef (Si, フェルミ・ディラック)");
  EXPECT_EQ(p.donorCurves.back()->name().toStdString(), "Nd1⁺/Nd1 (Si, フェルミ・ディラック)");
  EXPECT_TRUE(p.bandChart->chart()->title().contains(QStringLiteral("Si, フェルミ・ディラック")));
  EXPECT_EQ(p.ionisationChart->chart()->title(), p.bandChart->chart()->title());
  EXPECT_GE(p.bandChart->LeftAxis()->max(), 1.17);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(ModelPanelTest, ChangedNumbersMakeAModelOfTheUsersOwn) {
  Choose("si");
  panel.gapEdit->setText(QStringLiteral("1.2"));
  EXPECT_EQ(form.Model().material.bandGapAtZero, 1.2);
  EXPECT_NE(form.Model().material.name, "Si");
  form.calculate();
  EXPECT_NEAR(At(p.conductionLine, 300), 1.2 - 4.73e-4 * 300 * 300 / (300 + 636), 1e-12);
}

TEST_F(ModelPanelTest, AnInvalidFieldIsMarkedAndNamedAndChangesNothing) {
  const struct {
    QLineEdit* TModelPanel::*edit;
    const char* text;
    TModelProblem problem;  // None: the text is not a number
  } cases[] = {
      {&TModelPanel::donorDegeneracyEdit, "0", TModelProblem::DegeneracyNotPositive},
      {&TModelPanel::donorDegeneracyEdit, "-2", TModelProblem::DegeneracyNotPositive},
      {&TModelPanel::donorDegeneracyEdit, "zwei", TModelProblem::None},
      {&TModelPanel::holeMassEdit, "0", TModelProblem::MassNotPositive},
      {&TModelPanel::betaEdit, "0", TModelProblem::VarshniOutOfRange},
      {&TModelPanel::gapEdit, "0.1", TModelProblem::GapNotPositive},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Choose("si");
    ASSERT_EQ(form.Model(), *FindModelPreset("si"));
    (panel.*c.edit)->setText(QString::fromUtf8(c.text));
    EXPECT_EQ(form.Model(), *FindModelPreset("si"));
    EXPECT_EQ(panel.MarkedField(), panel.*c.edit);
    const std::string shown = panel.problemLabel->text().toStdString();
    if (c.problem == TModelProblem::None) {
      // The row's name, then the fault.
      EXPECT_EQ(shown.rfind("g_d: ", 0), 0u) << shown;
      EXPECT_NE(shown.find("zwei"), std::string::npos) << shown;
    } else {
      EXPECT_EQ(shown, ModelProblemText(c.problem));
    }
    // Mended, the mark and the name go and the model follows at once.
    (panel.*c.edit)->setText(QStringLiteral("3"));
    EXPECT_EQ(panel.MarkedField(), nullptr);
    EXPECT_TRUE(panel.problemLabel->text().isEmpty());
    EXPECT_FALSE(form.Model() == *FindModelPreset("si"));
  }
  Choose("default");
  EXPECT_TRUE(dialogs.errors.empty());
  EXPECT_TRUE(dialogs.informations.empty());
  form.calculate();
  EXPECT_EQ(Ys(p.fermiCurves.back()), FermiLevels(Calculate(input)));
  EXPECT_EQ(p.fermiCurves.back()->name(), QStringLiteral("Ef"));
}

// A new material brings its common dopants into the depth boxes, and says so; the fixed model its own
// start-up depths. Choosing the shown material again leaves typed depths alone.
TEST_F(ModelPanelTest, SwitchingTheMaterialSetsTheDepthBoxesToItsDopants) {
  const struct {
    const char* key;
    const char* donor;
    const char* acceptor;
    const char* note;
  } cases[] = {
      {"ge", "12", "10.4", "深さを Ge の代表的なドーパント P (12 meV)、B (10.4 meV) にしました"},
      {"gaas", "5.8", "26.7", "深さを GaAs の代表的なドーパント Si (5.8 meV)、C (26.7 meV) にしました"},
      {"si", "45", "45", "深さを Si の代表的なドーパント P (45 meV)、B (45 meV) にしました"},
      {"default", "39", "45", "深さを固定モデルの値 (ΔEd1 39 meV、ΔEa1 45 meV) に戻しました"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Choose(c.key);
    EXPECT_EQ(Parts(form).donorDepthEdit->text(), QString::fromUtf8(c.donor));
    EXPECT_EQ(Parts(form).acceptorDepthEdit->text(), QString::fromUtf8(c.acceptor));
    EXPECT_EQ(panel.dopantNoteLabel->text(), QString::fromUtf8(c.note));
    EXPECT_FALSE(panel.dopantNoteLabel->isHidden());
  }
  Parts(form).donorDepthEdit->setText(QStringLiteral("50"));
  Choose("default");
  EXPECT_EQ(Parts(form).donorDepthEdit->text(), QStringLiteral("50"));
}

TEST_F(ModelPanelTest, GoingBackToTheFixedModelDrawsAsBefore) {
  Choose("si");
  form.calculate();
  Choose("default");
  EXPECT_TRUE(IsDefaultModel(form.Model()));
  form.calculate();
  EXPECT_EQ(Ys(p.fermiCurves.back()), FermiLevels(Calculate(input)));
  EXPECT_EQ(p.fermiCurves.back()->name(), QStringLiteral("Ef"));
  // While the silicon calculation is kept, each calculation has its own edges and the axis room for
  // silicon's Ec(0) = 1.17 eV; the black edges of one model are hidden.
  EXPECT_EQ(p.edgeCurves.size(), 6u);
  EXPECT_FALSE(p.conductionLine->isVisible());
  EXPECT_DOUBLE_EQ(p.bandChart->LeftAxis()->max(), 1.17 + 0.1);
  // Without it, the band diagram is the fixed model's again.
  form.Workspace().Remove(0);
  EXPECT_TRUE(p.edgeCurves.empty());
  EXPECT_TRUE(p.conductionLine->isVisible());
  for (auto [line, level] : {std::pair{p.conductionLine, 1.12}, std::pair{p.donorLine, 1.12 - 0.039}}) {
    ASSERT_EQ(line->count(), 2);
    for (const QPointF& point : line->points()) EXPECT_NEAR(point.y(), level, 1e-15);
  }
  EXPECT_TRUE(p.bandChart->chart()->title().isEmpty());
  EXPECT_TRUE(p.ionisationChart->chart()->title().isEmpty());
  EXPECT_DOUBLE_EQ(p.bandChart->LeftAxis()->max(), 1.12 + 0.1);
}

}  // namespace
}  // namespace pnj

namespace pnj {
namespace {

// "ドーパント準位の濃度依存" starts off, and ticked it lowers the donor level by α N^(1/3) (silicon's
// α = 3.1e-8 eV cm): at Nd1 = 1e16, 39 meV - 3.1e-8 * 10^(16/3) eV ≈ 32.3 meV, seen as Ed1 one
// ΔE lower on the band diagram.
TEST_F(ModelPanelTest, TheDopingDependentDepthsStartOffAndLowerTheDonorLevel) {
  Choose("si");
  EXPECT_FALSE(panel.depthLoweringBox->isChecked());
  EXPECT_FALSE(form.Model().dopingDependentDepths);
  form.calculate();
  const double fixedDepth = p.donorLine->at(0).y();
  panel.depthLoweringBox->setChecked(true);
  EXPECT_TRUE(form.Model().dopingDependentDepths);
  form.calculate();
  const double lowered = 0.039 - 3.1e-8 * std::cbrt(1e16);
  EXPECT_NEAR(p.donorLine->at(0).y() - fixedDepth, 0.039 - lowered, 1e-12);
  panel.depthLoweringBox->setChecked(false);
  EXPECT_FALSE(form.Model().dopingDependentDepths);
}

}  // namespace
}  // namespace pnj

namespace pnj {
namespace {

TEST_F(ModelPanelTest, MobilityFieldsShowThePresetsAndChangeOnlyTheMobility) {
  Choose("ge");
  const TMobilityModel ge = FindModelPreset("ge")->material.mobility;
  EXPECT_EQ(panel.electronMobilityEdit->text(), QStringLiteral("3900"));
  EXPECT_EQ(panel.holeExponentEdit->text(), QStringLiteral("2.33"));
  EXPECT_EQ(panel.scatteringLabel->text(), QString::fromUtf8("Caughey–Thomas"));
  panel.holeMobilityEdit->setText(QStringLiteral("1800"));
  TMobilityModel expected = ge;
  expected.holes.lattice300 = 1800;
  EXPECT_EQ(form.Model().material.mobility, expected);  // the impurity parameters stay Ge's
  EXPECT_EQ(form.Model().material.key, "custom");
  const struct {
    const char* material;
    QLineEdit* TModelPanel::*edit;
    const char* text;
  } bad[] = {
      {"ge", &TModelPanel::holeMobilityEdit, "0"},
      {"ge", &TModelPanel::hallFactorEdit, "-1"},
      {"si", &TModelPanel::electronMobilityEdit, "50"},  // below Arora's lowest, 88
      {"si", &TModelPanel::holeExponentEdit, "x"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    Choose(c.material);
    const TModel before = form.Model();
    (panel.*c.edit)->setText(QString::fromUtf8(c.text));
    EXPECT_EQ(form.Model(), before);
    EXPECT_EQ(panel.MarkedField(), panel.*c.edit);
    EXPECT_FALSE(panel.problemLabel->text().isEmpty());
  }
}

}  // namespace
}  // namespace pnj
