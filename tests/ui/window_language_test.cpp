#include <gtest/gtest.h>

#include <QtCharts/QLegendMarker>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/scripted_dialogs.h"
#include "ui/dialogs/family_dialog.h"
#include "ui/dialogs/measured_data_dialog.h"
#include "ui/pages/transport_fit_window.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

using TTexts = std::vector<std::pair<std::string, std::string>>;

void Add(TTexts& texts, const std::string& where, const QString& text) {
  texts.emplace_back(where, text.toStdString());
}

void AddLegend(TTexts& texts, const std::string& where, TCurveChart* chart) {
  // The legend lays out the markers of newly added curves from the event loop.
  QCoreApplication::processEvents();
  std::string shown;
  for (QLegendMarker* marker : chart->chart()->legend()->markers()) {
    if (!marker->isVisible()) continue;
    shown += (shown.empty() ? "" : " | ") + marker->label().toStdString();
  }
  texts.emplace_back(where, shown);
}

// The names the readout lists at 300 K, without their numbers.
void AddReadoutNames(TTexts& texts, const std::string& where, TCurveChart* chart, QLineSeries* on) {
  QChart* c = chart->chart();
  chart->Readout()->ShowAt(chart->mapFromScene(c->mapToScene(c->mapToPosition(QPointF(300, 0.6), on))));
  std::string names;
  for (const QString& line : chart->Readout()->Text().split(QLatin1Char('\n'))) {
    names += (names.empty() ? "" : " | ") + line.left(line.indexOf(QStringLiteral(" = "))).toStdString();
  }
  texts.emplace_back(where, names);
}

// Every text the window shows, in a fixed order, after going through the steps that bring each one
// up: the start, a preview, an invalid input, a calculation, the model panel with a bad and a good
// model, the axis switch.
TTexts VisibleTexts(TMainWindow& form, TScriptedDialogs& dialogs) {
  TTexts texts;
  for (auto [where, label] :
       {std::pair{"title", form.titleLabel}, std::pair{"donor depth", form.donorDepthLabel},
        std::pair{"donor depth unit", form.donorDepthUnitLabel},
        std::pair{"donor density", form.donorDensityLabel},
        std::pair{"donor density unit", form.donorDensityUnitLabel},
        std::pair{"acceptor depth", form.acceptorDepthLabel},
        std::pair{"acceptor depth unit", form.acceptorDepthUnitLabel},
        std::pair{"acceptor density", form.acceptorDensityLabel},
        std::pair{"acceptor density unit", form.acceptorDensityUnitLabel}})
    Add(texts, where, label->text());
  for (auto [where, button] :
       {std::pair{"calculate", form.calculateButton}, std::pair{"close", form.closeButton},
        std::pair{"save", form.saveButton}, std::pair{"load", form.loadButton},
        std::pair{"clear", form.clearButton}, std::pair{"band model", form.bandModelButton},
        std::pair{"ionisation model", form.ionisationModelButton},
        std::pair{"band family", form.bandFamilyButton},
        std::pair{"ionisation family", form.ionisationFamilyButton}})
    Add(texts, where, button->text());
  for (int i = 0; i < form.pages->count(); ++i)
    Add(texts, "tab " + std::to_string(i), form.pages->tabText(i));
  for (auto [where, chart] :
       {std::pair{"Ef chart", form.fermiLevelChart}, std::pair{"n chart", form.electronChart},
        std::pair{"p chart", form.holeChart}}) {
    const std::string name = where;
    Add(texts, name + " title", chart->chart()->title());
    Add(texts, name + " bottom axis", chart->BottomAxis()->titleText());
    Add(texts, name + " left axis", chart->LeftAxis()->titleText());
    for (QAction* action : chart->ContextMenu()->actions()) Add(texts, name + " menu", action->text());
  }
  for (QAction* action : form.resultGrid->ContextMenu()->actions()) Add(texts, "grid menu", action->text());
  for (int column = 0; column < form.resultGrid->Model()->columnCount(); ++column)
    Add(texts, "grid header",
        form.resultGrid->Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());

  TPhysicsPages& p = *form.physicsPages;
  for (auto [where, chart] :
       {std::pair{"band chart", p.bandChart}, std::pair{"ionisation chart", p.ionisationChart}}) {
    const std::string name = where;
    Add(texts, name + " bottom axis", chart->BottomAxis()->titleText());
    Add(texts, name + " left axis", chart->LeftAxis()->titleText());
    for (QAction* action : chart->ContextMenu()->actions()) Add(texts, name + " menu", action->text());
  }

  form.updatePreview();
  AddLegend(texts, "band legend, preview", p.bandChart);
  AddLegend(texts, "ionisation legend, preview", p.ionisationChart);
  Add(texts, "regimes, preview", p.bandCaption->text());
  AddReadoutNames(texts, "band readout, preview", p.bandChart, p.conductionLine);

  form.donorDepthEdit->setText(QStringLiteral("abc"));
  form.updatePreview();
  Add(texts, "hint, invalid input", p.bandHint->text());
  Add(texts, "input hint", form.inputHintLabel->text());
  form.calculate();
  Add(texts, "error, invalid input",
      QString::fromStdString(dialogs.errors.empty() ? "" : dialogs.errors.back()));
  form.donorDepthEdit->setText(QStringLiteral("39"));

  form.calculate();
  AddLegend(texts, "band legend", p.bandChart);
  AddLegend(texts, "ionisation legend", p.ionisationChart);
  Add(texts, "ionisation regimes", p.ionisationCaption->text());
  AddReadoutNames(texts, "ionisation readout", p.ionisationChart, p.donorCurves.back());
  Add(texts, "grid caption", form.resultCaption->Caption());

  form.showModelPanel();
  TModelPanel& panel = *form.modelPanel;
  Add(texts, "model panel", panel.windowTitle());
  auto* form_ = panel.findChild<QFormLayout*>();
  for (int row = 0; row < form_->rowCount(); ++row) {
    if (auto* label = qobject_cast<QLabel*>(form_->itemAt(row, QFormLayout::LabelRole)->widget()))
      Add(texts, "model panel row", label->text());
  }
  for (auto [where, box] :
       {std::pair{"material", panel.presetBox}, std::pair{"statistics", panel.statisticsBox},
        std::pair{"dopant", panel.dopantBox}}) {
    for (int i = 0; i < box->count(); ++i) Add(texts, where, box->itemText(i));
  }
  panel.donorDegeneracyEdit->setText(QStringLiteral("0"));
  panel.ApplyFields();
  Add(texts, "model problem", panel.problemLabel->text());
  panel.gapEdit->setText(QStringLiteral("x"));
  panel.ApplyFields();
  Add(texts, "model field error", panel.problemLabel->text());

  panel.presetBox->setCurrentIndex(panel.presetBox->findData(QStringLiteral("si")));
  emit panel.presetBox->activated(panel.presetBox->currentIndex());
  panel.statisticsBox->setCurrentIndex(1);
  panel.ApplyFields();
  form.updatePreview();
  AddLegend(texts, "band legend, Si preview", p.bandChart);
  form.calculate();
  Add(texts, "band chart title", p.bandChart->chart()->title());
  for (int row = 0; row < p.bandList->count(); ++row) Add(texts, "band list", p.bandList->item(row)->text());
  for (QAction* action : p.calculationMenu->actions()) Add(texts, "calculation menu", action->text());
  AddLegend(texts, "band legend, Si", p.bandChart);
  panel.betaEdit->setText(QStringLiteral("1"));
  panel.ApplyFields();
  form.calculate();
  AddLegend(texts, "ionisation legend, user-defined", p.ionisationChart);
  Add(texts, "ionisation list, user-defined", p.ionisationList->item(p.ionisationList->count() - 1)->text());

  for (auto [where, menu] :
       {std::pair{"p chart window menu", form.holeChart->OpenDetachedWindow()->ContextMenu()},
        std::pair{"band chart window menu", p.bandChart->OpenDetachedWindow()->ContextMenu()}})
    Add(texts, where, menu->actions().back()->text());
  p.bandChart->SwitchAxisAction()->trigger();
  Add(texts, "band chart bottom axis, switched", p.bandChart->BottomAxis()->titleText());
  Add(texts, "band chart menu, switched", p.bandChart->SwitchAxisAction()->text());

  // The messages of the file commands and of a calculation's range errors, their numbers left out.
  const auto lastMessage = [](const std::vector<std::string>& shown) {
    return QString::fromStdString(shown.empty() ? "" : shown.back())
        .replace(QRegularExpression("[0-9]+"), "N");
  };
  QTemporaryDir folder;
  QFile shortFile(folder.filePath("short.txt"));
  shortFile.open(QIODevice::WriteOnly);
  shortFile.write("1 2 3\n");
  shortFile.close();
  dialogs.fileAnswers = {folder.filePath("missing.txt").toStdString(), shortFile.fileName().toStdString()};
  form.loadResults();
  Add(texts, "open failure", lastMessage(dialogs.informations));
  form.loadResults();
  Add(texts, "short results file", lastMessage(dialogs.errors));
  QFile newerWorkspace(folder.filePath("new.json"));
  newerWorkspace.open(QIODevice::WriteOnly);
  newerWorkspace.write(R"({"format": "pnjunction-workspace", "version": 7})");
  newerWorkspace.close();
  dialogs.fileAnswers = {newerWorkspace.fileName().toStdString()};
  form.openWorkspace();
  Add(texts, "newer workspace file",
      QString::fromStdString(dialogs.errors.empty() ? "" : dialogs.errors.back())
          .replace(folder.path(), "DIR"));
  form.SetModel(DefaultModel());
  form.donorDepthEdit->setText(QStringLiteral("5000"));
  form.calculate();
  Add(texts, "range errors", lastMessage(dialogs.errors));

  // The family dialog, and what it says about an empty list.
  TFamilyDialog family({"39", "1e16", "45", "1e11"}, '.');
  Add(texts, "family dialog", family.windowTitle());
  for (auto* layout : family.findChildren<QFormLayout*>()) {
    for (int row = 0; row < layout->rowCount(); ++row) {
      QLayoutItem* item = layout->itemAt(row, QFormLayout::LabelRole);
      if (auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr)
        Add(texts, "family dialog row", label->text());
    }
  }
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
           family.listButton, family.rangeButton, family.decadeBox, family.okButton, family.cancelButton})
    Add(texts, "family dialog button", button->text());
  family.listButton->setChecked(true);
  family.listEdit->clear();
  family.okButton->click();
  Add(texts, "family problem", family.problemLabel->text());

  // The measurement page: its controls, what a fit and a slope say that cannot be had, and the
  // column dialog.
  TMeasurementPage& m = *form.measurementPage;
  for (QAbstractButton* button :
       std::initializer_list<QAbstractButton*>{m.openButton, m.fitButton, m.keepButton, m.slopeButton})
    Add(texts, "measurement button", button->text());
  Add(texts, "measurement bottom axis", m.bottomAxis->titleText());
  Add(texts, "measurement left axis", m.leftAxis->titleText());
  Add(texts, "residual axis", m.residualView->chart()->axes(Qt::Vertical).front()->titleText());
  TMeasuredData holes;
  holes.carrier = TMeasuredCarrier::Holes;
  holes.points = {{1, 100, 1e15, 0}, {2, 200, 2e15, 0}, {3, 300, 3e15, 0}};
  form.Workspace().SetMeasured(holes);
  Add(texts, "measurement left axis, holes", m.leftAxis->titleText());
  m.Fit();  // ΔEd1, Nd1 and Na1 free on three points
  Add(texts, "fit", m.fitLabel->text());
  m.Slope();
  Add(texts, "slope", m.slopeLabel->text());
  TMeasuredDataDialog columns("data.csv", ReadDataTable("T,n,u\n100,1e15,1e13\n"));
  Add(texts, "data dialog", columns.windowTitle());
  for (auto* layout : columns.findChildren<QFormLayout*>()) {
    for (int row = 0; row < layout->rowCount(); ++row) {
      QLayoutItem* item = layout->itemAt(row, QFormLayout::LabelRole);
      if (auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr)
        Add(texts, "data dialog row", label->text());
    }
  }
  for (int i = 0; i < columns.quantityKind->count(); ++i)
    Add(texts, "data dialog quantity", columns.quantityKind->itemText(i));
  Add(texts, "data dialog no column", columns.uncertaintyColumn->itemText(0));
  Add(texts, "transport box", columns.transportBox->title());
  for (QComboBox* kinds : {columns.transportBox->resistiveKind, columns.transportBox->hallKind,
                           columns.transportBox->temperatureUnit})
    for (int i = 0; i < kinds->count(); ++i) Add(texts, "transport box kind", kinds->itemText(i));
  TTransportFitWindow transport(
      nullptr, [] { return TParsedInput{}; }, [] { return DefaultModel(); });
  Add(texts, "transport fit", transport.window->windowTitle());
  Add(texts, "transport fit", transport.fitButton->text());
  Add(texts, "transport fit axis",
      transport.resistivityView->chart()->axes(Qt::Vertical).front()->titleText());
  Add(texts, "transport fit axis", transport.hallView->chart()->axes(Qt::Vertical).front()->titleText());
  TTransportData plate;
  plate.source = "plate.csv";
  plate.points = {{1, 300, true, 3, 0, true, 6000, 0}, {2, 310, true, 3, 0, false, 0, 0}};
  transport.SetData(plate);
  Add(texts, "transport fit", transport.fitLabel->text());
  columns.quantityKind->setCurrentIndex(2);
  columns.hallFactorEdit->setText(QStringLiteral("0"));
  columns.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  Add(texts, "data dialog problem", columns.hint->text());

  // The transport page: its axes, the check box, the line styles' note, and the caption without and
  // with a sign reversal (the lab's p-type Ge plate).
  TTransportPage& t = *form.transportPage;
  form.pages->setCurrentWidget(t.page);
  Add(texts, "transport bottom axis", t.hallBottom->titleText());
  Add(texts, "transport rho axis", t.resistivityLeft->titleText());
  Add(texts, "transport hall axis", t.hallLeft->titleText());
  Add(texts, "transport check box", t.inverseBox->text());
  Add(texts, "transport note", t.styleNote->text());
  t.inverseBox->setChecked(true);
  Add(texts, "transport bottom axis, 1000/T", t.hallBottom->titleText());
  form.Workspace().Keep({"39", "1e16", "45", "1e11"}, Calculate({39, 1e16, 45, 1e11}));
  Add(texts, "transport caption", t.caption->text());
  form.Workspace().Keep({"12", "0", "10.8", "2e15"}, Calculate({12, 0, 10.8, 2e15}, *FindModelPreset("ge")));
  Add(texts, "transport caption, reversal", t.caption->text());
  return texts;
}

// What each step shows, in Japanese (the source texts, unchanged) and in English.
const struct {
  const char* where;
  const char* ja;
  const char* en;
} kExpected[] = {
    {"title", "pn接合半導体の温度依存性", "pn junction vs. temperature"},
    {"donor depth", "ΔEd1=Ec-Ed1=", "ΔEd1=Ec-Ed1="},
    {"donor depth unit", "[meV]", "[meV]"},
    {"donor density", "Nd1=", "Nd1="},
    {"donor density unit", "[cm^-3]", "[cm^-3]"},
    {"acceptor depth", "ΔEa1=Ea1-Ev=", "ΔEa1=Ea1-Ev="},
    {"acceptor depth unit", "[meV]", "[meV]"},
    {"acceptor density", "Na1=", "Na1="},
    {"acceptor density unit", "[cm^-3]", "[cm^-3]"},
    {"calculate", "計算", "Calculate"},
    {"close", "閉じる", "Close"},
    {"save", "ファイルの保存", "Save to file"},
    {"load", "結果ファイルの表示", "Open results file"},
    {"clear", "クリア", "Clear"},
    {"band model", "モデル…", "Model…"},
    {"ionisation model", "モデル…", "Model…"},
    {"band family", "系列計算…", "Series…"},
    {"ionisation family", "系列計算…", "Series…"},
    {"tab 0", "フェルミ準位Ef", "Fermi level Ef"},
    {"tab 1", "電子密度ｎ", "Electrons n"},
    {"tab 2", "正孔密度ｐ", "Holes p"},
    {"tab 3", "計算結果", "Results"},
    {"tab 4", "バンド図", "Band diagram"},
    {"tab 5", "電離率", "Ionisation"},
    {"tab 6", "測定とフィット", "Measurement and fit"},
    {"tab 7", "輸送特性", "Transport"},
    {"Ef chart title", "TChart", "TChart"},
    {"Ef chart bottom axis", "温度1000/T [1/K]", "Temperature 1000/T [1/K]"},
    {"Ef chart left axis", "Ef(T)[eV]", "Ef(T)[eV]"},
    {"Ef chart menu", "画像として保存…", "Save as image…"},
    {"Ef chart menu", "ズームを元に戻す", "Reset zoom"},
    {"Ef chart menu", "別ウィンドウで表示", "Show in a separate window"},
    {"Ef chart menu", "計算ごとに色分け", "Colour each calculation"},
    {"Ef chart menu", "データをコピー", "Copy data"},
    {"n chart title", "TChart", "TChart"},
    {"n chart bottom axis", "1000/T [1/K]", "1000/T [1/K]"},
    {"n chart left axis", "n(T)[cm^-3]", "n(T)[cm^-3]"},
    {"n chart menu", "画像として保存…", "Save as image…"},
    {"n chart menu", "ズームを元に戻す", "Reset zoom"},
    {"n chart menu", "別ウィンドウで表示", "Show in a separate window"},
    {"n chart menu", "計算ごとに色分け", "Colour each calculation"},
    {"n chart menu", "データをコピー", "Copy data"},
    {"p chart title", "TChart", "TChart"},
    {"p chart bottom axis", "1000/T [1/K]", "1000/T [1/K]"},
    {"p chart left axis", "p(T)[cm^-3]", "p(T)[cm^-3]"},
    {"p chart menu", "画像として保存…", "Save as image…"},
    {"p chart menu", "ズームを元に戻す", "Reset zoom"},
    {"p chart menu", "別ウィンドウで表示", "Show in a separate window"},
    {"p chart menu", "計算ごとに色分け", "Colour each calculation"},
    {"p chart menu", "データをコピー", "Copy data"},
    {"grid menu", "CSV として保存…", "Save as CSV…"},
    {"grid menu", "すべてコピー", "Copy all"},
    {"grid menu", "レポートを PDF で保存…", "Save report as PDF…"},
    {"grid header", "Ef[eV]", "Ef[eV]"},
    {"grid header", "n[cm^-3]", "n[cm^-3]"},
    {"grid header", "p[cm^-3]", "p[cm^-3]"},
    {"band chart bottom axis", "温度 T [K]", "Temperature T [K]"},
    {"band chart left axis", "エネルギー [eV]", "Energy [eV]"},
    {"band chart menu", "横軸を 1000/T に切り替え", "Switch x-axis to 1000/T"},
    {"band chart menu", "データをコピー", "Copy data"},
    {"band chart menu", "画像として保存…", "Save as image…"},
    {"band chart menu", "別ウィンドウで表示", "Show in a separate window"},
    {"band chart menu", "画像に入力とモデルを記入", "Inputs and model in pictures"},
    {"band chart menu", "すべて消去", "Remove all"},
    {"band chart menu", "元に戻す", "Undo"},
    {"ionisation chart bottom axis", "温度 T [K]", "Temperature T [K]"},
    {"ionisation chart left axis", "電離率 [%]", "Ionised fraction [%]"},
    {"ionisation chart menu", "データをコピー", "Copy data"},
    {"ionisation chart menu", "画像として保存…", "Save as image…"},
    {"ionisation chart menu", "別ウィンドウで表示", "Show in a separate window"},
    {"ionisation chart menu", "画像に入力とモデルを記入", "Inputs and model in pictures"},
    {"ionisation chart menu", "すべて消去", "Remove all"},
    {"ionisation chart menu", "元に戻す", "Undo"},
    {"band legend, preview", "凍結 | 飽和 | 真性 | Ec | Ev | Ei | Ef(入力中)",
     "Frozen | Extrinsic | Intrinsic | Ec | Ev | Ei | Ef(new)"},
    {"ionisation legend, preview", "凍結 | 飽和 | 真性 | Nd1⁺(入力中) | Na1⁻(入力中)",
     "Frozen | Extrinsic | Intrinsic | Nd1⁺(new) | Na1⁻(new)"},
    {"regimes, preview", "n 型: 凍結領域の終わり 149.5 K、真性領域の始まり 808.7 K",
     "n-type: freeze-out ends at 149.5 K, intrinsic range begins at 808.7 K"},
    {"band readout, preview", "T | 1000/T | Ec | Ev | Ei | Ef(入力中)",
     "T | 1000/T | Ec | Ev | Ei | Ef(new)"},
    {"hint, invalid input", "'abc' は浮動小数点数ではありません", "'abc' is not a valid number"},
    {"input hint", "ΔEd1: 'abc' は浮動小数点数ではありません（例: 39）",
     "ΔEd1: 'abc' is not a valid number (e.g. 39)"},
    {"error, invalid input", "'abc' は浮動小数点数ではありません.", "'abc' is not a valid number."},
    {"band legend", "凍結 | 飽和 | 真性 | Ec | Ev | Ed1 | Ea1 | Ei",
     "Frozen | Extrinsic | Intrinsic | Ec | Ev | Ed1 | Ea1 | Ei"},
    {"ionisation legend", "凍結 | 飽和 | 真性 | Nd1⁺/Nd1 | Na1⁻/Na1",
     "Frozen | Extrinsic | Intrinsic | Nd1⁺/Nd1 | Na1⁻/Na1"},
    {"ionisation regimes", "n 型: 凍結領域の終わり 149.5 K、真性領域の始まり 808.7 K",
     "n-type: freeze-out ends at 149.5 K, intrinsic range begins at 808.7 K"},
    {"ionisation readout", "T | 1000/T | ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11 | Nd1⁺/Nd1 | Na1⁻/Na1",
     "T | 1000/T | ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11 | Nd1⁺/Nd1 | Na1⁻/Na1"},
    {"grid caption", "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11 (固定モデル)",
     "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11 (Fixed model)"},
    {"model panel", "モデル", "Model"},
    {"model panel row", "材料", "Material"},
    {"model panel row", "Eg(0) [eV]", "Eg(0) [eV]"},
    {"model panel row", "α [eV/K]", "α [eV/K]"},
    {"model panel row", "β [K]", "β [K]"},
    {"model panel row", "m_e / m0", "m_e / m0"},
    {"model panel row", "m_h / m0", "m_h / m0"},
    {"model panel row", "統計", "Statistics"},
    {"model panel row", "g_d", "g_d"},
    {"model panel row", "g_a", "g_a"},
    {"model panel row", "ドーパント準位の濃度依存", "Doping-dependent depths"},
    {"model panel row", "μn(300 K) [cm²/Vs]", "μn(300 K) [cm²/Vs]"},
    {"model panel row", "αn (μ ∝ T^-α)", "αn (μ ∝ T^-α)"},
    {"model panel row", "μp(300 K) [cm²/Vs]", "μp(300 K) [cm²/Vs]"},
    {"model panel row", "αp", "αp"},
    {"model panel row", "r_H", "r_H"},
    {"model panel row", "不純物散乱", "Impurity scattering"},
    {"model panel row", "Si のドーパント", "Dopant in Si"},
    {"material", "固定モデル", "Fixed model"},
    {"material", "Si", "Si"},
    {"material", "Ge", "Ge"},
    {"material", "GaAs", "GaAs"},
    {"statistics", "ボルツマン", "Boltzmann"},
    {"statistics", "フェルミ・ディラック", "Fermi-Dirac"},
    {"dopant", "—", "—"},
    {"dopant", "P (ドナー, 45 meV)", "P (donor, 45 meV)"},
    {"dopant", "As (ドナー, 54 meV)", "As (donor, 54 meV)"},
    {"dopant", "Sb (ドナー, 39 meV)", "Sb (donor, 39 meV)"},
    {"dopant", "B (アクセプタ, 45 meV)", "B (acceptor, 45 meV)"},
    {"dopant", "Al (アクセプタ, 67 meV)", "Al (acceptor, 67 meV)"},
    {"dopant", "Ga (アクセプタ, 72 meV)", "Ga (acceptor, 72 meV)"},
    {"dopant", "In (アクセプタ, 160 meV)", "In (acceptor, 160 meV)"},
    {"model problem", "縮退因子 g_d と g_a は正の数でなければなりません",
     "The degeneracy factors g_d and g_a must be positive"},
    {"model field error", "Eg(0) [eV]: 'x' は浮動小数点数ではありません.",
     "Eg(0) [eV]: 'x' is not a valid number."},
    {"band legend, Si preview",
     "凍結 | 飽和 | 真性 | Ec | Ev | Ed1 | Ea1 | Ei | Ef(入力中) (Si, フェルミ・ディラック)",
     "Frozen | Extrinsic | Intrinsic | Ec | Ev | Ed1 | Ea1 | Ei | Ef(new) (Si, Fermi-Dirac)"},
    {"band chart title", "モデル: Si, フェルミ・ディラック", "Model: Si, Fermi-Dirac"},
    {"band list", "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11",
     "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11"},
    {"band list", "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11 (Si, フェルミ・ディラック)",
     "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11 (Si, Fermi-Dirac)"},
    {"calculation menu", "この計算を消去", "Remove this calculation"},
    {"calculation menu", "すべて消去", "Remove all"},
    {"calculation menu", "元に戻す", "Undo"},
    {"calculation menu", "", ""},
    {"calculation menu", "ワークスペースを保存…", "Save workspace…"},
    {"calculation menu", "ワークスペースを開く…", "Open workspace…"},
    {"calculation menu", "", ""},
    {"calculation menu", "レポートを PDF で保存…", "Save report as PDF…"},
    {"band legend, Si", "凍結 | 飽和 | 真性 | Ed1 | Ea1", "Frozen | Extrinsic | Intrinsic | Ed1 | Ea1"},
    {"ionisation legend, user-defined", "凍結 | 飽和 | 真性 | Nd1⁺/Nd1 | Na1⁻/Na1",
     "Frozen | Extrinsic | Intrinsic | Nd1⁺/Nd1 | Na1⁻/Na1"},
    {"ionisation list, user-defined",
     "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11 (ユーザー定義, フェルミ・ディラック)",
     "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11 (User-defined, Fermi-Dirac)"},
    {"p chart window menu", "大きな文字", "Large text"},
    {"band chart window menu", "大きな文字", "Large text"},
    {"band chart bottom axis, switched", "1000/T [1/K]", "1000/T [1/K]"},
    {"band chart menu, switched", "横軸を T に切り替え", "Switch x-axis to T"},
    {"open failure", "ファイルのオープンに失敗しました", "The file could not be opened"},
    {"short results file",
     "結果ファイルを読み込めませんでした: 数値を N 個読んだところでデータが終わりました（N 個が必要です）.",
     "Could not read the results file: after N numbers, the data ended (N are needed)"},
    {"newer workspace file",
     "ワークスペースファイル 'DIR/new.json' は新しい版 7 のワークスペースファイルです（読めるのは版 1 "
     "までです）.",
     "The workspace file 'DIR/new.json' is of the newer version 7 (this program reads up to version 1)"},
    {"range errors", "exp: OVERFLOW error (N 回)", "exp: OVERFLOW error (N times)"},
    {"family dialog", "系列計算", "Series of calculations"},
    {"family dialog row", "変える入力", "Input to vary"},
    {"family dialog row", "開始", "Start"},
    {"family dialog row", "終了", "End"},
    {"family dialog row", "刻み", "Step"},
    {"family dialog button", "値の並び", "List of values"},
    {"family dialog button", "範囲", "Range"},
    {"family dialog button", "10 倍ごと", "By decades"},
    {"family dialog button", "OK", "OK"},
    {"family dialog button", "キャンセル", "Cancel"},
    {"family problem", "値の並びが空です。", "The list of values is empty."},
    {"measurement button", "測定データを開く…", "Open measured data…"},
    {"measurement button", "フィット", "Fit"},
    {"measurement button", "計算として保持", "Keep the fit"},
    {"measurement button", "求める", "Find"},
    {"measurement bottom axis", "1000/T [1/K]", "1000/T [1/K]"},
    {"measurement left axis", "log10 n [cm^-3]", "log10 n [cm^-3]"},
    {"residual axis", "残差 ln", "Resid. ln"},
    {"measurement left axis, holes", "log10 p [cm^-3]", "log10 p [cm^-3]"},
    {"fit", "点の数が自由なパラメータの数以下です", "No more points than free parameters"},
    {"slope", "1000/T の範囲を 2 つの正の数で入れてください",
     "Enter the 1000/T range as two positive numbers"},
    {"data dialog", "測定データの列", "Columns of the measured data"},
    {"data dialog row", "温度 T [K] の列", "Temperature T [K] column"},
    {"data dialog row", "量の列", "Quantity column"},
    {"data dialog row", "量", "Quantity"},
    {"data dialog row", "ホール因子 r_H", "Hall factor r_H"},
    {"data dialog row", "標準不確かさの列", "Standard uncertainty column"},
    {"data dialog row", "ρ の列", "ρ column"},
    {"data dialog row", "ρ の量", "ρ quantity"},
    {"data dialog row", "ρ の不確かさの列", "ρ uncertainty column"},
    {"data dialog row", "R_H の列", "R_H column"},
    {"data dialog row", "R_H の量", "R_H quantity"},
    {"data dialog row", "R_H の不確かさの列", "R_H uncertainty column"},
    {"data dialog row", "温度の単位", "Temperature unit"},
    {"data dialog row", "試料 (電圧の列に)", "Sample (for voltage columns)"},
    {"data dialog quantity", "n [cm^-3]", "n [cm^-3]"},
    {"data dialog quantity", "p [cm^-3]", "p [cm^-3]"},
    {"data dialog quantity", "ホール係数 R_H [cm^3/C]", "Hall coefficient R_H [cm^3/C]"},
    {"data dialog no column", "なし", "none"},
    {"transport box", "輸送データ (ρ, R_H) として読む", "Read as transport data (ρ, R_H)"},
    {"transport box kind", "抵抗率 ρ [Ω cm]", "Resistivity ρ [Ω cm]"},
    {"transport box kind", "導電率 σ [S/cm]", "Conductivity σ [S/cm]"},
    {"transport box kind", "試料電圧 U [V]", "Sample voltage U [V]"},
    {"transport box kind", "ホール係数 R_H [cm^3/C]", "Hall coefficient R_H [cm^3/C]"},
    {"transport box kind", "ホール電圧 U_H [V]", "Hall voltage U_H [V]"},
    {"transport box kind", "K", "K"},
    {"transport box kind", "°C", "°C"},
    {"transport fit", "輸送フィット", "Transport fit"},
    {"transport fit", "フィット", "Fit"},
    {"transport fit axis", "log10 ρ [Ω cm]", "log10 ρ [Ω cm]"},
    {"transport fit axis", "R_H [cm^3/C]", "R_H [cm^3/C]"},
    {"transport fit", "plate.csv: ρ 2 点、R_H 1 点", "plate.csv: 2 ρ and 1 R_H values"},
    {"data dialog problem", "ホール因子は正の数にしてください", "The Hall factor must be a positive number"},
    {"transport bottom axis", "T [K]", "T [K]"},
    {"transport rho axis", "log10 ρ [Ω cm]", "log10 ρ [Ω cm]"},
    {"transport hall axis", "log10 |R_H| [cm³/C]", "log10 |R_H| [cm³/C]"},
    {"transport check box", "横軸 1000/T", "Axis 1000/T"},
    {"transport note", "実線 R_H > 0, 破線 R_H < 0", "Solid R_H > 0, dashed R_H < 0"},
    {"transport bottom axis, 1000/T", "1000/T [1/K]", "1000/T [1/K]"},
    {"transport caption", "符号反転なし", "No sign reversal of R_H"},
    {"transport caption, reversal", "R_H の符号反転: 388.2 K (115.0 °C)",
     "R_H changes sign at 388.2 K (115.0 °C)"},
};

class WindowLanguageTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      ASSERT_TRUE(LoadEnglishTranslation(english));
      QCoreApplication::installTranslator(&english);
    }
    form = std::make_unique<TMainWindow>(dialogs);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    form.reset();
    QCoreApplication::removeTranslator(&english);
  }

  QTranslator english;
  TScriptedDialogs dialogs;
  std::unique_ptr<TMainWindow> form;
};

TEST_P(WindowLanguageTest, EveryVisibleTextIsTheExpectedOne) {
  const bool inEnglish = GetParam();
  const TTexts shown = VisibleTexts(*form, dialogs);
  const std::size_t count = std::size(kExpected);
  for (std::size_t i = 0; i < std::min(shown.size(), count); ++i) {
    EXPECT_EQ(shown[i].first, kExpected[i].where) << "entry " << i;
    EXPECT_EQ(shown[i].second, inEnglish ? kExpected[i].en : kExpected[i].ja) << kExpected[i].where;
  }
  EXPECT_EQ(shown.size(), count);
  // Everything shown, for finding where the lists part.
  if (HasFailure()) {
    for (const auto& [where, text] : shown) std::printf("  {\"%s\", \"%s\"},\n", where.c_str(), text.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowLanguageTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "English" : "Japanese"; });

}  // namespace
}  // namespace pnj
