// Pictures for ui_screenshots of reading the window: Qt's dialogs in the window's language, cut
// captions with their tooltips, wheel zoom, saved pictures with a caption, readouts and greyed entries.
#include "tests/ui/screenshots_reading.h"

#include <QtGui/QScreen>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QToolTip>

#include <cstdio>

#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/charts/chart_image.h"
#include "ui/charts/picture_name.h"
#include "ui/pages/page_tools.h"
#include "ui/pages/result_grid.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

void Wheel(QChartView* view, QPointF at, int notches) {
  QWheelEvent wheel(at, view->viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view->viewport(), &wheel);
}

void SaveScreen(QWidget& any, const QString& file) {
  QTest::qWait(150);
  any.screen()->grabWindow(0).save(file);
}

}  // namespace

int SaveReadingShots(const QString& folder) {
  const QString prefix = folder + QStringLiteral("/18-");
  TScriptedDialogs dialogs;
  TMainWindow form(dialogs);
  form.move(0, 0);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;

  // The empty calculation list on the band page.
  Parts(form).pages->setCurrentWidget(Parts(form).physicsPages->bandPage);
  QTest::qWait(50);
  form.grab().save(prefix + QStringLiteral("empty-list.png"));

  // The save dialog as the window opens it.
  {
    QFileDialog dialog(&form);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) return 1;
    QTest::qWait(200);
    dialog.grab().save(prefix + QStringLiteral("save-dialog.png"));
  }

  // A caption longer than the page, and its tooltip.
  form.calculate();
  TModel gaas = *FindModelPreset("gaas");
  gaas.statistics = TStatistics::FermiDirac;
  form.SetModel(gaas);
  Parts(form).donorDepthEdit->setText(QStringLiteral("5.8"));
  Parts(form).donorDensityEdit->setText(QStringLiteral("1e19"));
  form.calculate();
  TPhysicsPages& p = *Parts(form).physicsPages;
  Parts(form).pages->setCurrentWidget(p.bandPage);
  QTest::qWait(100);
  QToolTip::showText(p.bandCaption->mapToGlobal(QPoint(100, 18)), p.bandCaption->toolTip(), p.bandCaption);
  SaveScreen(form, prefix + QStringLiteral("caption-tooltip.png"));
  QToolTip::showText(p.bandHint->mapToGlobal(QPoint(100, 18)), p.bandHint->toolTip(), p.bandHint);
  SaveScreen(form, prefix + QStringLiteral("notes-tooltip.png"));
  QToolTip::hideText();

  // The readout on the degenerate mark of Si, Nd1 = 1e19.
  {
    TScriptedDialogs siDialogs;
    TMainWindow si(siDialogs);
    si.show();
    if (!QTest::qWaitForWindowExposed(&si)) return 1;
    si.SetModel(*FindModelPreset("si"));
    Parts(si).donorDepthEdit->setText(QStringLiteral("45"));
    Parts(si).donorDensityEdit->setText(QStringLiteral("1e19"));
    si.calculate();
    Parts(si).pages->setCurrentWidget(Parts(si).physicsPages->bandPage);
    QTest::qWait(50);
    TCurveChart* band = Parts(si).physicsPages->bandChart;
    band->Readout()->ShowAt(band->mapFromScene(band->chart()->mapToScene(
        band->chart()->mapToPosition(QPointF(400, 1.1), Parts(si).physicsPages->conductionLine))));
    QTest::qWait(50);
    si.grab().save(prefix + QStringLiteral("readout-degenerate.png"));
    // A stale hint: a bad number, then a good calculation before the preview had its turn.
    Parts(si).donorDensityEdit->setText(QStringLiteral("1,5e16"));
    si.updatePreview();
    QTest::qWait(50);
    si.grab().save(prefix + QStringLiteral("hint-bad-number.png"));
    Parts(si).donorDensityEdit->setText(QStringLiteral("1e16"));
    si.calculate();
    QTest::qWait(50);
    si.grab().save(prefix + QStringLiteral("hint-after-good-calculation.png"));
  }

  // Wheel zoom on the electron and hole charts, and the band diagram.
  for (auto [chart, name] : {std::pair{static_cast<QChartView*>(Parts(form).electronChart), "zoom-chart2"},
                             std::pair{static_cast<QChartView*>(Parts(form).holeChart), "zoom-chart3"},
                             std::pair{static_cast<QChartView*>(p.bandChart), "zoom-band"}}) {
    Parts(form).pages->setCurrentWidget(chart->parentWidget());
    QTest::qWait(50);
    const QPointF at = chart->mapFromScene(chart->chart()->mapToScene(chart->chart()->plotArea().center()));
    Wheel(chart, at, 3);
    QTest::qWait(50);
    form.grab().save(prefix + QStringLiteral("%1-3-notches.png").arg(QLatin1String(name)));
    Wheel(chart, at, 6);
    QTest::qWait(50);
    form.grab().save(prefix + QStringLiteral("%1-9-notches.png").arg(QLatin1String(name)));
  }

  // The electron chart of the default input zoomed onto its curve at 1000/T = 5: inside one decade.
  {
    TScriptedDialogs plainDialogs;
    TMainWindow plain(plainDialogs);
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain)) return 1;
    plain.calculate();
    Parts(plain).pages->setCurrentWidget(Parts(plain).electronPage);
    QTest::qWait(50);
    TChart* chart = Parts(plain).electronChart;
    const QPointF onCurve =
        chart->chart()->mapToPosition(QPointF(5, 16), chart->DrawnSeries()) + chart->DrawnLineShift();
    const QPointF at = chart->mapFromScene(chart->chart()->mapToScene(onCurve));
    Wheel(chart, at, 12);
    QTest::qWait(50);
    plain.grab().save(prefix + QStringLiteral("zoom-chart2-inside-a-decade.png"));
  }

  // A picture of twelve calculations with large text and the caption, and the name offered for it.
  {
    TScriptedDialogs twelveDialogs;
    TMainWindow twelve(twelveDialogs);
    twelve.show();
    if (!QTest::qWaitForWindowExposed(&twelve)) return 1;
    for (int k = 0; k < 12; ++k) {
      Parts(twelve).donorDensityEdit->setText(QStringLiteral("%1e15").arg(k + 1));
      twelve.calculate();
    }
    TCurveChart* band = Parts(twelve).physicsPages->bandChart->OpenDetachedWindow();
    band->resize(520, 360);
    band->LargeTextAction()->trigger();
    if (!QTest::qWaitForWindowExposed(band)) return 1;
    QTest::qWait(200);
    band->ShowPictureCaption();
    SaveViewImage(*band, (prefix + QStringLiteral("picture-twelve-large.png")).toStdString());
    band->HidePictureCaption();
    std::printf("picture name offered: %s.png\n", PictureFileStem(*band).toUtf8().constData());
    std::printf("picture name offered: %s.png\n",
                PictureFileStem(*Parts(twelve).electronChart).toUtf8().constData());
    band->close();
  }

  // The grid's menu with its greyed report entry and that entry's tooltip.
  {
    TScriptedDialogs gridDialogs;
    TMainWindow grid(gridDialogs);
    grid.show();
    if (!QTest::qWaitForWindowExposed(&grid)) return 1;
    Parts(grid).pages->setCurrentWidget(Parts(grid).resultsPage);
    QMenu* menu = Parts(grid).resultGrid->findChild<QMenu*>();
    if (menu != nullptr) {
      menu->popup(grid.mapToGlobal(QPoint(300, 100)));
      QTest::qWait(100);
      const QRect entry = menu->actionGeometry(Parts(grid).resultGrid->SaveReportAction());
      QToolTip::showText(menu->mapToGlobal(entry.center()),
                         Parts(grid).resultGrid->SaveReportAction()->toolTip(), menu);
      SaveScreen(grid, prefix + QStringLiteral("greyed-report-tooltip.png"));
      QToolTip::hideText();
      menu->hide();
    }
    // The band diagram's tool row before any calculation, the greyed save button hovered.
    Parts(grid).pages->setCurrentWidget(Parts(grid).physicsPages->bandPage);
    QTest::qWait(50);
    if (const auto* tools = Parts(grid).physicsPages->bandPage->findChild<TPageTools*>()) {
      QToolButton* save = tools->Button(Parts(grid).physicsPages->saveWorkspaceAction);
      // Tooltips wake only in the active window.
      grid.activateWindow();
      if (!QTest::qWaitForWindowActive(&grid)) std::printf("window not active: no tooltip on hover\n");
      QTest::mouseMove(save);
      QTest::qWait(1500);
      SaveScreen(grid, prefix + QStringLiteral("greyed-tool-tooltip.png"));
      QToolTip::hideText();
    }
  }
  return 0;
}

}  // namespace pnj
