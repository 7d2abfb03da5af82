// Opens the window, runs the calculate command and saves a picture of each page, of the hole chart
// of two extreme inputs and of a detached chart window, for looking at.
// Usage: ui_screenshots [folder]   (default /tmp/pnj-shots)
#include <QtCore/QDir>
#include <QtCore/QTranslator>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdio>

#include "core/transport.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/screenshots_reading.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/dialogs/family_dialog.h"
#include "ui/dialogs/measured_data_dialog.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/pnj-shots");
  QDir().mkpath(folder);
  // In the language the program itself would choose (LANGUAGE=en for the English window).
  QTranslator english;
  if (pnj::PrefersEnglish(QLocale::system().uiLanguages()) && pnj::LoadEnglishTranslation(english))
    pnj::UseWindowLanguage(pnj::TLanguage::English, english);
  QTranslator qtTexts;
  if (pnj::LoadQtTranslation(qtTexts, pnj::WindowLocale(QLocale::system().uiLanguages())))
    QCoreApplication::installTranslator(&qtTexts);

  pnj::TScriptedDialogs dialogs;
  pnj::TMainWindow form(dialogs);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  form.grab().save(folder + QStringLiteral("/0-start.png"));
  Parts(form).pages->setCurrentIndex(0);
  QTest::qWait(50);
  form.grab().save(folder + QStringLiteral("/0-start-chart1.png"));

  form.calculate();
  for (int page = 0; page < Parts(form).pages->count(); ++page) {
    Parts(form).pages->setCurrentIndex(page);
    QTest::qWait(50);
    form.grab().save(folder + QStringLiteral("/%1-page%2.png").arg(page + 1).arg(page + 1));
  }
  // The context menus of a chart and of the band diagram, and the page list.
  for (auto [menu, name] : {std::pair{Parts(form).fermiLevelChart->ContextMenu(), "menu-chart"},
                            std::pair{Parts(form).physicsPages->bandChart->ContextMenu(), "menu-band"},
                            std::pair{Parts(form).pageMenu->menu(), "menu-pages"}}) {
    menu->popup(QPoint(100, 100));
    QTest::qWait(50);
    menu->grab().save(folder + QStringLiteral("/%1.png").arg(QLatin1String(name)));
    menu->hide();
  }
  // The hole axis of a deep donor level (every decade labelled) and of 300 decades (a subset).
  const struct {
    const char* name;
    const char* donorDepth;
    const char* donorDensity;
    const char* acceptorDepth;
  } holeCases[] = {{"5-holes-deep-donor", "5000", "1e16", "45"}, {"6-holes-300-decades", "39", "-5", "5000"}};
  for (const auto& c : holeCases) {
    pnj::TMainWindow window(dialogs);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    Parts(window).donorDepthEdit->setText(QString::fromUtf8(c.donorDepth));
    Parts(window).donorDensityEdit->setText(QString::fromUtf8(c.donorDensity));
    Parts(window).acceptorDepthEdit->setText(QString::fromUtf8(c.acceptorDepth));
    window.calculate();
    QTest::qWait(50);
    Parts(window).holeChart->grab().save(folder + QStringLiteral("/%1.png").arg(QLatin1String(c.name)));
  }

  // The hole chart in its own window, maximised.
  Parts(form).pages->setCurrentWidget(Parts(form).holePage);
  pnj::TChart* detached = Parts(form).holeChart->OpenDetachedWindow();
  detached->showMaximized();
  // Xvfb has no window manager to maximise it: give it the screen as a maximised window gets it.
  detached->setGeometry(detached->screen()->availableGeometry());
  if (!QTest::qWaitForWindowExposed(detached)) return 1;
  QTest::qWait(200);
  detached->grab().save(folder + QStringLiteral("/7-detached-maximised.png"));

  // The band diagram and the ionised fractions, for the default input and then with Nd1 = 1e14 kept
  // beside it, and that input's preview alone.
  const auto grabPhysicsPages = [&](const QString& name) {
    for (QWidget* page : {Parts(form).physicsPages->bandPage, Parts(form).physicsPages->ionisationPage}) {
      Parts(form).pages->setCurrentWidget(page);
      QTest::qWait(50);
      form.grab().save(folder +
                       QStringLiteral("/%1-%2.png")
                           .arg(name, Parts(form).pages->tabText(Parts(form).pages->currentIndex())));
    }
  };
  grabPhysicsPages(QStringLiteral("5-default"));
  Parts(form).donorDensityEdit->setText(QStringLiteral("1e14"));
  form.updatePreview();
  grabPhysicsPages(QStringLiteral("6-preview-nd1e14"));
  form.calculate();
  grabPhysicsPages(QStringLiteral("7-kept-nd1e14"));
  pnj::TScriptedDialogs freshDialogs;
  pnj::TMainWindow fresh(freshDialogs);
  Parts(fresh).donorDensityEdit->setText(QStringLiteral("1e14"));
  fresh.show();
  if (!QTest::qWaitForWindowExposed(&fresh)) return 1;
  fresh.calculate();
  for (QWidget* page : {Parts(fresh).physicsPages->bandPage, Parts(fresh).physicsPages->ionisationPage}) {
    Parts(fresh).pages->setCurrentWidget(page);
    QTest::qWait(50);
    fresh.grab().save(folder +
                      QStringLiteral("/8-only-nd1e14-%1.png").arg(Parts(fresh).pages->currentIndex()));
  }
  // The readout over the band diagram at 300 K.
  Parts(fresh).pages->setCurrentWidget(Parts(fresh).physicsPages->bandPage);
  pnj::TCurveChart* band = Parts(fresh).physicsPages->bandChart;
  QChart* c = band->chart();
  band->Readout()->ShowAt(band->mapFromScene(
      c->mapToScene(c->mapToPosition(QPointF(300, 0.6), Parts(fresh).physicsPages->conductionLine))));
  QTest::qWait(50);
  fresh.grab().save(folder + QStringLiteral("/9-readout.png"));

  // The band diagram under Si with Fermi-Dirac statistics, beside the model panel that chose it.
  pnj::TScriptedDialogs siDialogs;
  pnj::TMainWindow si(siDialogs);
  si.show();
  if (!QTest::qWaitForWindowExposed(&si)) return 1;
  Parts(si).pages->setCurrentWidget(Parts(si).physicsPages->bandPage);
  si.showModelPanel();
  pnj::TModelPanel* panel = Parts(si).modelPanel;
  const int silicon = panel->presetBox->findData(QStringLiteral("si"));
  panel->presetBox->setCurrentIndex(silicon);
  emit panel->presetBox->activated(silicon);
  panel->statisticsBox->setCurrentIndex(1);
  panel->ApplyFields();
  si.calculate();
  QTest::qWait(50);
  si.grab().save(folder + QStringLiteral("/10-band-si-fermi-dirac.png"));
  panel->grab().save(folder + QStringLiteral("/10-model-panel.png"));
  // The impurity-scattering section opened: Si's Arora numbers, then Ge's Conwell–Weisskopf ones.
  panel->mobilitySection->SetOpen(true);
  QTest::qWait(50);
  panel->grab().save(folder + QStringLiteral("/10-model-panel-details-si.png"));
  const int germanium = panel->presetBox->findData(QStringLiteral("ge"));
  panel->presetBox->setCurrentIndex(germanium);
  emit panel->presetBox->activated(germanium);
  QTest::qWait(50);
  panel->grab().save(folder + QStringLiteral("/10-model-panel-details-ge.png"));
  panel->mobilitySection->SetOpen(false);

  // A family Nd1 = 1e14 ... 1e18: one colour per calculation on the new pages and, with the option
  // on, on the electron chart.
  pnj::TScriptedDialogs familyDialogs;
  pnj::TMainWindow family(familyDialogs);
  family.show();
  if (!QTest::qWaitForWindowExposed(&family)) return 1;
  Parts(family).donorDensityEdit->setText(QStringLiteral("1e14"));
  pnj::TFamilyDialog dialog({"39", "1e14", "45", "1e11"}, '.');
  dialog.rangeButton->click();
  dialog.endEdit->setText(QStringLiteral("1e18"));
  dialog.decadeBox->setChecked(true);
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) return 1;
  dialog.grab().save(folder + QStringLiteral("/11-family-dialog.png"));
  dialog.okButton->click();
  if (!dialog.Family()) return 1;
  familyDialogs.familyAnswers.push_back(dialog.Family());
  family.calculateFamily();
  for (QWidget* page : {Parts(family).physicsPages->bandPage, Parts(family).physicsPages->ionisationPage}) {
    Parts(family).pages->setCurrentWidget(page);
    QTest::qWait(50);
    family.grab().save(folder + QStringLiteral("/11-family-%1.png").arg(Parts(family).pages->currentIndex()));
  }
  // The three charts after the family: one curve per calculation, with the legend.
  for (QWidget* page : {Parts(family).fermiLevelPage, Parts(family).electronPage, Parts(family).holePage}) {
    Parts(family).pages->setCurrentWidget(page);
    QTest::qWait(50);
    family.grab().save(folder +
                       QStringLiteral("/11-family-chart%1.png").arg(Parts(family).pages->currentIndex() + 1));
  }
  Parts(family).pages->setCurrentWidget(Parts(family).electronPage);

  // The workspace: the family above, then Nd1 = 1e15 under silicon (each calculation's edges drawn in
  // its colour), the detached electron chart drawn per calculation, and both after removing 1e16.
  Parts(family).donorDensityEdit->setText(QStringLiteral("1e15"));
  family.SetModel(*pnj::FindModelPreset("si"));
  family.calculate();
  pnj::TChart* detachedFamily = Parts(family).electronChart->OpenDetachedWindow();
  detachedFamily->resize(900, 600);
  if (!QTest::qWaitForWindowExposed(detachedFamily)) return 1;
  const auto grabWorkspace = [&](const QString& name) {
    Parts(family).pages->setCurrentWidget(Parts(family).physicsPages->bandPage);
    QTest::qWait(50);
    family.grab().save(folder + QStringLiteral("/12-%1-band.png").arg(name));
    QTest::qWait(50);
    detachedFamily->grab().save(folder + QStringLiteral("/12-%1-detached-chart2.png").arg(name));
  };
  grabWorkspace(QStringLiteral("mixed-models"));
  family.Workspace().Remove(2);
  grabWorkspace(QStringLiteral("removed-1e16"));

  // GaAs, Fermi-Dirac, Nd1 = 1e19: the band diagram's axis numbers, the model panel beside the
  // window (the whole screen), the input hint, the grid's clipped numbers and every chart detached
  // to the whole screen, with and without "大きな文字".
  {
    pnj::TScriptedDialogs gaasDialogs;
    pnj::TMainWindow gaas(gaasDialogs);
    gaas.move(40, 40);
    gaas.show();
    if (!QTest::qWaitForWindowExposed(&gaas)) return 1;
    Parts(gaas).pages->setCurrentWidget(Parts(gaas).physicsPages->bandPage);
    gaas.showModelPanel();
    pnj::TModelPanel* gaasPanel = Parts(gaas).modelPanel;
    const int arsenide = gaasPanel->presetBox->findData(QStringLiteral("gaas"));
    gaasPanel->presetBox->setCurrentIndex(arsenide);
    emit gaasPanel->presetBox->activated(arsenide);
    gaasPanel->statisticsBox->setCurrentIndex(1);
    Parts(gaas).donorDensityEdit->setText(QStringLiteral("1e19"));
    gaas.calculate();
    QTest::qWait(300);
    gaas.grab().save(folder + QStringLiteral("/12-gaas-fd-1e19-band.png"));
    gaas.screen()->grabWindow(0).save(folder + QStringLiteral("/12-model-panel-beside.png"));
    gaasPanel->hide();
    Parts(gaas).donorDensityEdit->setText(QStringLiteral("1e16 cm-3"));
    QTest::qWait(300);
    gaas.grab().save(folder + QStringLiteral("/13-input-hint.png"));
    Parts(gaas).donorDensityEdit->setText(QStringLiteral("1e19"));
    Parts(gaas).pages->setCurrentWidget(Parts(gaas).resultsPage);
    QTest::qWait(50);
    gaas.grab().save(folder + QStringLiteral("/14-grid-clipped.png"));
    // The readout over the band diagram at 300 K.
    Parts(gaas).pages->setCurrentWidget(Parts(gaas).physicsPages->bandPage);
    pnj::TCurveChart* gaasBand = Parts(gaas).physicsPages->bandChart;
    gaasBand->Readout()->ShowAt(gaasBand->mapFromScene(gaasBand->chart()->mapToScene(
        gaasBand->chart()->mapToPosition(QPointF(300, 0.6), Parts(gaas).physicsPages->conductionLine))));
    QTest::qWait(50);
    gaas.grab().save(folder + QStringLiteral("/14-readout-gaas.png"));
    const struct {
      QChartView* view;
      QAction* largeText;
      const char* name;
    } detachedCharts[] = {
        {Parts(gaas).fermiLevelChart->OpenDetachedWindow(), nullptr, "chart1"},
        {Parts(gaas).electronChart->OpenDetachedWindow(), nullptr, "chart2"},
        {Parts(gaas).holeChart->OpenDetachedWindow(), nullptr, "chart3"},
        {Parts(gaas).physicsPages->bandChart->OpenDetachedWindow(), nullptr, "band"},
        {Parts(gaas).physicsPages->ionisationChart->OpenDetachedWindow(), nullptr, "ionisation"},
    };
    for (const auto& d : detachedCharts) {
      auto* chart = qobject_cast<pnj::TChart*>(d.view);
      auto* curves = qobject_cast<pnj::TCurveChart*>(d.view);
      QAction* large = chart != nullptr ? chart->LargeTextAction() : curves->LargeTextAction();
      d.view->setGeometry(d.view->screen()->availableGeometry());
      if (!QTest::qWaitForWindowExposed(d.view)) return 1;
      QTest::qWait(200);
      d.view->grab().save(folder + QStringLiteral("/15-detached-%1.png").arg(QLatin1String(d.name)));
      large->trigger();
      QTest::qWait(200);
      d.view->grab().save(folder + QStringLiteral("/15-detached-%1-large.png").arg(QLatin1String(d.name)));
      d.view->close();
    }
  }
  // "測定とフィット": the example Hall measurement fitted with ΔEd1, Nd1 and Na1 free (residuals below),
  // the fitted calculation kept, and the slope over 1000/T = 10 .. 14 (70 to 100 K).
  pnj::TScriptedDialogs labDialogs;
  labDialogs.measuredAnswers.push_back(pnj::TMeasuredDataChoice{PNJ_SOURCE_DIR
                                                                "/examples/hall_measurement.csv",
                                                                {0, 1, 2},
                                                                pnj::TMeasuredQuantity::HallCoefficient,
                                                                1,
                                                                std::nullopt,
                                                                {}});
  pnj::TMainWindow lab(labDialogs);
  lab.show();
  if (!QTest::qWaitForWindowExposed(&lab)) return 1;
  Parts(lab).donorDepthEdit->setText(QStringLiteral("40"));
  Parts(lab).donorDensityEdit->setText(QStringLiteral("5e15"));
  Parts(lab).acceptorDensityEdit->setText(QStringLiteral("1e15"));
  Parts(lab).pages->setCurrentWidget(Parts(lab).measurementPage->page);
  Parts(lab).measurementPage->OpenMeasuredData();
  QTest::qWait(50);
  lab.grab().save(folder + QStringLiteral("/13-measured.png"));
  Parts(lab).measurementPage->Fit();
  Parts(lab).measurementPage->slopeFromEdit->setText(QStringLiteral("10"));
  Parts(lab).measurementPage->slopeToEdit->setText(QStringLiteral("14.3"));
  Parts(lab).measurementPage->Slope();
  QTest::qWait(50);
  lab.grab().save(folder + QStringLiteral("/13-fitted.png"));
  Parts(lab).measurementPage->KeepFit();
  QTest::qWait(50);
  lab.grab().save(folder + QStringLiteral("/13-fitted-kept.png"));
  // The kept fit named by its values to five significant digits in the band diagram's list.
  Parts(lab).pages->setCurrentWidget(Parts(lab).physicsPages->bandPage);
  QTest::qWait(50);
  lab.grab().save(folder + QStringLiteral("/13-fitted-kept-band.png"));
  // "輸送フィット": a p-type germanium plate measured as voltages in °C, fitted with Na1, Eg(0), μn and μp
  // free.
  pnj::TTransportColumns transportColumns;
  transportColumns.resistiveKind = pnj::TResistiveColumn::SampleVoltage;
  transportColumns.resistive = 1;
  transportColumns.resistiveUncertainty = 2;
  transportColumns.hallKind = pnj::THallColumn::HallVoltage;
  transportColumns.hall = 3;
  transportColumns.hallUncertainty = 4;
  labDialogs.measuredAnswers.push_back(pnj::TMeasuredDataChoice{
      PNJ_SOURCE_DIR "/tests/cli/transport/ge_plate_voltages.csv",
      {},
      {},
      1,
      transportColumns,
      pnj::TTransportReadOptions{pnj::TTemperatureUnit::Celsius, {1e-3, 10e-3, 20e-3, 30e-3, 0.25}}});
  lab.Workspace().SetModel(*pnj::FindModelPreset("ge"));
  Parts(lab).donorDensityEdit->setText(QStringLiteral("0"));
  Parts(lab).acceptorDensityEdit->setText(QStringLiteral("2e15"));
  Parts(lab).acceptorDepthEdit->setText(QStringLiteral("11"));
  Parts(lab).measurementPage->OpenMeasuredData();
  if (pnj::TTransportFitWindow* fit = Parts(lab).measurementPage->TransportFit()) {
    fit->window->resize(760, 520);
    if (!QTest::qWaitForWindowExposed(fit->window)) return 1;
    fit->Fit();
    fit->slopeFromEdit->setText(QStringLiteral("400"));
    fit->slopeToEdit->setText(QStringLiteral("425"));
    fit->Slope();
    QTest::qWait(200);
    fit->window->grab().save(folder + QStringLiteral("/16-transport-fit.png"));
    // Closed, then brought back from its page: beside the main window, on the screen.
    fit->window->close();
    Parts(lab).pages->setCurrentWidget(Parts(lab).measurementPage->page);
    QTest::qWait(50);
    lab.grab().save(folder + QStringLiteral("/16-measurement-page-transport-button.png"));
    Parts(lab).measurementPage->transportButton->click();
    QTest::qWait(200);
    lab.screen()->grabWindow(0).save(folder + QStringLiteral("/16-transport-fit-beside.png"));
    Parts(lab).pages->setCurrentWidget(Parts(lab).transportPage->page);
    QTest::qWait(200);
    lab.grab().save(folder + QStringLiteral("/16-transport-page.png"));
  }
  for (const auto& text : labDialogs.errors) std::printf("error: %s\n", text.c_str());

  // "輸送特性": the lab's p-type Ge plate (Ga 10.8 meV, 2e15) beside 1e15 and an n-type plate, then the plate
  // alone with points made from it (±3 %) and its curve in red, against T and against 1000/T.
  pnj::TScriptedDialogs transportDialogs;
  pnj::TMainWindow transport(transportDialogs);
  transport.show();
  if (!QTest::qWaitForWindowExposed(&transport)) return 1;
  Parts(transport).pages->setCurrentWidget(Parts(transport).transportPage->page);
  const pnj::TModel ge = *pnj::FindModelPreset("ge");
  const pnj::TCalculation plate = pnj::Calculate({12, 0, 10.8, 2e15}, ge);
  transport.Workspace().Keep({"12", "1e15", "10.8", "0"}, pnj::Calculate({12, 1e15, 10.8, 0}, ge));
  transport.Workspace().Keep({"12", "0", "10.8", "1e15"}, pnj::Calculate({12, 0, 10.8, 1e15}, ge));
  transport.Workspace().Keep({"12", "0", "10.8", "2e15"}, plate);
  QTest::qWait(50);
  transport.grab().save(folder + QStringLiteral("/16-transport.png"));
  pnj::TTransportData points;
  const std::vector<pnj::TTransport> values = pnj::ComputeTransport(plate);
  for (std::size_t k = 28; k < 46 && k < values.size(); ++k) {
    const double wobble = 1 + 0.03 * (static_cast<double>((k * 7) % 5) - 2) / 2;
    points.points.push_back({static_cast<int>(k), plate.rows[k].temperature, true,
                             values[k].resistivity * wobble, 0, true, values[k].hallCoefficient * wobble, 0});
  }
  transport.Workspace().RemoveAll();
  transport.Workspace().SetTransport(points);
  pnj::TWorkspaceTransportFit plateFit;
  plateFit.result.status = pnj::TTransportFitStatus::Fitted;
  plateFit.fitted = plate;
  transport.Workspace().SetTransportFit(plateFit);
  QTest::qWait(50);
  transport.grab().save(folder + QStringLiteral("/16-transport-measured.png"));
  Parts(transport).transportPage->inverseBox->setChecked(true);
  QTest::qWait(50);
  transport.grab().save(folder + QStringLiteral("/16-transport-measured-inverse.png"));
  // Four kept calculations of two models: the band readout in blocks, the grid with its caption, and
  // the electron chart drawn per calculation, detached to the whole screen with "大きな文字".
  {
    pnj::TScriptedDialogs fourDialogs;
    pnj::TMainWindow four(fourDialogs);
    four.show();
    if (!QTest::qWaitForWindowExposed(&four)) return 1;
    const char* densities[] = {"1e14", "1e15", "1e16", "1e17"};
    for (int k = 0; k < 4; ++k) {
      if (k == 2) {
        pnj::TModel silicon = *pnj::FindModelPreset("si");
        silicon.statistics = pnj::TStatistics::FermiDirac;
        four.SetModel(silicon);
      }
      Parts(four).donorDensityEdit->setText(QString::fromUtf8(densities[k]));
      Parts(four).donorDepthEdit->setText(k % 2 == 1 ? QStringLiteral("39") : QStringLiteral("45"));
      four.calculate();
    }
    Parts(four).pages->setCurrentWidget(Parts(four).physicsPages->bandPage);
    QTest::qWait(50);
    pnj::TCurveChart* band = Parts(four).physicsPages->bandChart;
    band->Readout()->ShowAt(band->mapFromScene(band->chart()->mapToScene(
        band->chart()->mapToPosition(QPointF(300, 0.6), Parts(four).physicsPages->conductionLine))));
    QTest::qWait(50);
    four.grab().save(folder + QStringLiteral("/16-readout-four.png"));
    Parts(four).pages->setCurrentWidget(Parts(four).resultsPage);
    QTest::qWait(50);
    four.grab().save(folder + QStringLiteral("/16-grid-caption.png"));
    Parts(four).electronChart->SetColourByCalculation(true);
    pnj::TChart* detachedFour = Parts(four).electronChart->OpenDetachedWindow();
    detachedFour->setGeometry(detachedFour->screen()->availableGeometry());
    if (!QTest::qWaitForWindowExposed(detachedFour)) return 1;
    detachedFour->LargeTextAction()->trigger();
    QTest::qWait(200);
    detachedFour->grab().save(folder + QStringLiteral("/16-detached-four-large.png"));
    detachedFour->close();
  }

  {
    // The column dialog with a student's Hall-voltage file: its guess and how each row is read.
    pnj::TMeasuredDataDialog columns(
        "ge_plate_hall_mv.txt",
        pnj::ReadDataTable("Temperatur\tHallspannung\nTp/°C\tUH/mV\n26.3\t54.57\n28.5\t54.35\n31.1\t53.86\n"
                           "110.2\t-1.81\n113.1\t\n115.4\t-3.76\n"));
    const char* sample[5] = {"1e-3", "10e-3", "20e-3", "30e-3", "0.25"};
    for (int k = 0; k < 5; ++k) columns.transportBox->geometry[k]->setText(sample[k]);
    columns.resize(760, 820);
    columns.show();
    if (!QTest::qWaitForWindowExposed(&columns)) return 1;
    columns.grab().save(folder + QStringLiteral("/17-import-dialog.png"));
  }

  // A workspace saved after a removal, a later calculation and another shown in the grid, opened in a
  // fresh window: the same colours and names, the shown calculation in the grid and in the input boxes.
  {
    pnj::TScriptedDialogs savedDialogs;
    pnj::TMainWindow saved(savedDialogs);
    saved.show();
    if (!QTest::qWaitForWindowExposed(&saved)) return 1;
    savedDialogs.familyAnswers.push_back(pnj::TFamily{1, {"1e14", "1e15", "1e16", "1e17"}});
    saved.calculateFamily();
    Parts(saved).physicsPages->PrepareCalculationMenu(0);
    Parts(saved).physicsPages->removeCalculationAction->trigger();
    Parts(saved).donorDensityEdit->setText(QStringLiteral("3e15"));
    saved.calculate();
    const auto& kept = saved.Workspace().Calculations();
    saved.Workspace().SetShown(kept[0].calculation, kept[0].texts);
    const QString path = folder + QStringLiteral("/19-lesson.json");
    savedDialogs.fileAnswers = {path.toStdString()};
    saved.saveWorkspace();
    Parts(saved).pages->setCurrentWidget(Parts(saved).electronPage);
    QTest::qWait(50);
    saved.grab().save(folder + QStringLiteral("/19-before-saving.png"));
    pnj::TScriptedDialogs openedDialogs;
    pnj::TMainWindow opened(openedDialogs);
    opened.show();
    if (!QTest::qWaitForWindowExposed(&opened)) return 1;
    openedDialogs.fileAnswers = {path.toStdString()};
    opened.openWorkspace();
    for (QWidget* page : {Parts(opened).fermiLevelPage, Parts(opened).electronPage, Parts(opened).holePage,
                          Parts(opened).resultsPage}) {
      Parts(opened).pages->setCurrentWidget(page);
      QTest::qWait(50);
      opened.grab().save(folder +
                         QStringLiteral("/19-reopened-%1.png").arg(Parts(opened).pages->currentIndex() + 1));
    }
    // A plain calculation in a fresh window: the red line, no legend.
    pnj::TScriptedDialogs plainDialogs;
    pnj::TMainWindow plain(plainDialogs);
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain)) return 1;
    plain.calculate();
    Parts(plain).donorDensityEdit->setText(QStringLiteral("1e15"));
    plain.calculate();
    Parts(plain).pages->setCurrentWidget(Parts(plain).electronPage);
    QTest::qWait(50);
    plain.grab().save(folder + QStringLiteral("/19-plain-red-line.png"));
  }

  if (pnj::SaveReadingShots(folder) != 0) return 1;

  for (const auto& text : dialogs.errors) std::printf("error: %s\n", text.c_str());
  for (const auto& text : dialogs.informations) std::printf("information: %s\n", text.c_str());
  return 0;
}
