#include "tests/ui/visible_texts.h"

#include <QtCharts/QLegendMarker>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/main_window_parts.h"
#include "ui/dialogs/family_dialog.h"
#include "ui/dialogs/measured_data_dialog.h"
#include "ui/pages/page_tools.h"
#include "ui/pages/transport_fit_window.h"
#include "ui/window/application.h"

namespace pnj {
namespace {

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

}  // namespace

TTexts VisibleTexts(TMainWindow& form, TScriptedDialogs& dialogs) {
  TTexts texts;
  for (auto [where, label] :
       {std::pair{"title", Parts(form).titleLabel}, std::pair{"donor depth", Parts(form).donorDepthLabel},
        std::pair{"donor depth unit", Parts(form).donorDepthUnitLabel},
        std::pair{"donor density", Parts(form).donorDensityLabel},
        std::pair{"donor density unit", Parts(form).donorDensityUnitLabel},
        std::pair{"acceptor depth", Parts(form).acceptorDepthLabel},
        std::pair{"acceptor depth unit", Parts(form).acceptorDepthUnitLabel},
        std::pair{"acceptor density", Parts(form).acceptorDensityLabel},
        std::pair{"acceptor density unit", Parts(form).acceptorDensityUnitLabel}})
    Add(texts, where, label->text());
  for (auto [where, button] :
       {std::pair{"calculate", Parts(form).calculateButton}, std::pair{"close", Parts(form).closeButton},
        std::pair{"save", Parts(form).saveButton}, std::pair{"load", Parts(form).loadButton},
        std::pair{"clear", Parts(form).clearButton}, std::pair{"band model", Parts(form).bandModelButton},
        std::pair{"ionisation model", Parts(form).ionisationModelButton},
        std::pair{"band family", Parts(form).bandFamilyButton},
        std::pair{"ionisation family", Parts(form).ionisationFamilyButton}})
    Add(texts, where, button->text());
  for (int i = 0; i < Parts(form).pages->count(); ++i)
    Add(texts, "tab " + std::to_string(i), Parts(form).pages->tabText(i));
  for (auto [where, chart] :
       {std::pair{"Ef chart", Parts(form).fermiLevelChart}, std::pair{"n chart", Parts(form).electronChart},
        std::pair{"p chart", Parts(form).holeChart}}) {
    const std::string name = where;
    Add(texts, name + " title", chart->chart()->title());
    Add(texts, name + " bottom axis", chart->BottomAxis()->titleText());
    Add(texts, name + " left axis", chart->LeftAxis()->titleText());
    for (QAction* action : chart->ContextMenu()->actions()) Add(texts, name + " menu", action->text());
  }
  for (QAction* action : Parts(form).resultGrid->ContextMenu()->actions())
    Add(texts, "grid menu", action->text());
  for (int column = 0; column < Parts(form).resultGrid->Model()->columnCount(); ++column)
    Add(texts, "grid header",
        Parts(form).resultGrid->Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());

  TPhysicsPages& p = *Parts(form).physicsPages;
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

  Parts(form).donorDepthEdit->setText(QStringLiteral("abc"));
  form.updatePreview();
  Add(texts, "hint, invalid input", p.bandHint->text());
  Add(texts, "input hint", Parts(form).inputHintLabel->text());
  form.calculate();
  Add(texts, "error, invalid input",
      QString::fromStdString(dialogs.errors.empty() ? "" : dialogs.errors.back()));
  Parts(form).donorDepthEdit->setText(QStringLiteral("39"));

  form.calculate();
  AddLegend(texts, "band legend", p.bandChart);
  AddLegend(texts, "ionisation legend", p.ionisationChart);
  Add(texts, "ionisation regimes", p.ionisationCaption->text());
  AddReadoutNames(texts, "ionisation readout", p.ionisationChart, p.donorCurves.back());
  Add(texts, "grid caption", Parts(form).resultCaption->Caption());

  form.showModelPanel();
  TModelPanel& panel = *Parts(form).modelPanel;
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
       {std::pair{"p chart window menu", Parts(form).holeChart->OpenDetachedWindow()->ContextMenu()},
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
  Parts(form).donorDepthEdit->setText(QStringLiteral("5000"));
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
  TMeasurementPage& m = *Parts(form).measurementPage;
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
  TWorkspace transportWorkspace;
  TTransportFitWindow transport(nullptr, transportWorkspace, [] { return TInputTexts{}; });
  Add(texts, "transport fit", transport.window->windowTitle());
  Add(texts, "transport fit", transport.fitButton->text());
  Add(texts, "transport fit", transport.keepButton->text());
  Add(texts, "transport fit slope", transport.slopeCaption->text());
  Add(texts, "transport fit slope", transport.slopeButton->text());
  Add(texts, "transport fit axis",
      transport.resistivityView->chart()->axes(Qt::Vertical).front()->titleText());
  Add(texts, "transport fit axis", transport.hallView->chart()->axes(Qt::Vertical).front()->titleText());
  TTransportData plate;
  plate.source = "plate.csv";
  plate.points = {{1, 300, true, 3, 0, true, 6000, 0}, {2, 310, true, 3, 0, false, 0, 0}};
  transportWorkspace.SetTransport(plate);
  Add(texts, "transport fit", transport.fitLabel->text());
  columns.quantityKind->setCurrentIndex(2);
  columns.hallFactorEdit->setText(QStringLiteral("0"));
  columns.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  Add(texts, "data dialog problem", columns.hint->text());

  // The transport page: its axes, the check box, the line styles' note, and the caption without and
  // with a sign reversal (the lab's p-type Ge plate).
  TTransportPage& t = *Parts(form).transportPage;
  Parts(form).pages->setCurrentWidget(t.page);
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

  // The tool row as the transport page shows it, its charts to picture, and why saving the workspace is
  // greyed once there is nothing to save.
  const auto* tools = t.page->findChild<TPageTools*>();
  Add(texts, "page tools", tools->WorkspaceLabel()->text());
  for (const QToolButton* button : tools->Buttons()) Add(texts, "page tools button", button->text());
  for (const QAction* entry : t.saveImageAction->menu<QMenu*>()->actions())
    Add(texts, "page tools picture", entry->text());
  form.Workspace().RemoveAll();
  Add(texts, "page tools, nothing to save", tools->Button(p.saveWorkspaceAction)->toolTip());
  return texts;
}

}  // namespace pnj
