#include "tests/ui/main_window_parts.h"
#include "tests/ui/window_model/sequence.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QLocale>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <iterator>
#include <vector>

namespace pnj::window_model {

TSequence::TStep TSequence::ChartStep() {
  const int chart = Pick(3);
  static const char* const kGestures[] = {"zoom by rubber band", "scroll by right drag", "ResetZoom()",
                                          "reset from the menu", "reset by left drag up"};
  const int gesture = Pick(std::size(kGestures));
  const int dx = 10 + Pick(60);
  const int dy = 10 + Pick(60);
  const int sx = Pick(2) ? 1 : -1;
  const int sy = Pick(2) ? 1 : -1;
  return {std::string(kChartNames[chart]) + ": " + kGestures[gesture],
          [this, chart, gesture, dx, dy, sx, sy] { ChartGesture(chart, gesture, dx, dy, sx, sy); }};
}

void TSequence::ChartGesture(int index, int gesture, int dx, int dy, int sx, int sy) {
  Parts(*window_).pages->setCurrentWidget(Pages()[index]);
  QCoreApplication::processEvents();
  TChart* chart = Charts()[index];
  QWidget* viewport = chart->viewport();
  const QPoint centre = chart->chart()->plotArea().toRect().center();
  switch (gesture) {
    case 0: {
      const QPoint from = centre - QPoint(dx / 2, dy / 2);
      const QPoint to = from + QPoint(dx, dy);
      QTest::mousePress(viewport, Qt::LeftButton, {}, from);
      QTest::mouseMove(viewport, to);
      QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
      model_.heldRanges[index] = Ranges(chart);
      break;
    }
    case 1: {
      const QPoint to = centre + QPoint(sx * dx, sy * dy);
      QTest::mousePress(viewport, Qt::RightButton, {}, centre);
      QTest::mouseMove(viewport, to);
      QTest::mouseRelease(viewport, Qt::RightButton, {}, to);
      model_.heldRanges[index] = Ranges(chart);
      break;
    }
    case 2:
      chart->ResetZoom();
      model_.heldRanges[index].reset();
      break;
    case 3:
      chart->ResetZoomAction()->trigger();
      model_.heldRanges[index].reset();
      break;
    default: {
      const QPoint from = centre + QPoint(dx / 2, dy / 2);
      const QPoint to = from - QPoint(dx, dy);
      QTest::mousePress(viewport, Qt::LeftButton, {}, from);
      QTest::mouseMove(viewport, to);
      QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
      model_.heldRanges[index].reset();
      break;
    }
  }
}

TSequence::TStep TSequence::LocaleStep() {
  static const char* const kLocales[] = {"C", "de_DE", "en_US"};
  const char* name = kLocales[Pick(3)];
  const bool told = Pick(5) != 0;
  return {std::string("locale ") + name + (told ? " and LocaleChange" : ", window not told"),
          [this, name, told] {
            const QLocale locale(QString::fromLatin1(name));
            QLocale::setDefault(locale);
            model_.localeSymbol = locale.decimalPoint() == QStringLiteral(",") ? ',' : '.';
            if (!told) return;
            QEvent change(QEvent::LocaleChange);
            QApplication::sendEvent(window_.get(), &change);
            model_.windowSymbol = model_.localeSymbol;
          }};
}

TSequence::TStep TSequence::PageStep() {
  const int page = Pick(4);
  return {"show page " + std::to_string(page), [this, page] {
            Parts(*window_).pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
          }};
}

TSequence::TStep TSequence::WorkspaceStep() {
  TPhysicsPages& pages = *Parts(*window_).physicsPages;
  switch (Pick(12)) {
    case 8:
    case 10: {
      static const char* const kTargets[] = {"cancelled", "lesson.json", "other.json", "missing/w.json"};
      const int target = Pick(std::size(kTargets));
      return {std::string("save workspace: ") + kTargets[target], [this, &pages, target] {
                const std::string path = target == 0 ? std::string() : WorkspacePath(kTargets[target]);
                if (target != 0) dialogs_.fileAnswers.push_back(path);
                pages.saveWorkspaceAction->setEnabled(true);
                pages.saveWorkspaceAction->trigger();
                model_.dialogs.push_back(AskedEntry("workspace save", model_.workspaceName));
                if (target == 0) return;
                model_.workspaceName = path;
                if (target == 3) {
                  model_.dialogs.push_back(ErrorEntry(kOpenFailed));
                } else {
                  model_.SaveWorkspace(path);
                }
              }};
    }
    case 9:
    case 11: {
      static const char* const kTargets[] = {"cancelled", "lesson.json", "other.json", "missing.json"};
      const int target = Pick(3) == 0 ? Pick(std::size(kTargets)) : 1;
      return {std::string("open workspace: ") + kTargets[target], [this, target] {
                const std::string path = target == 0 ? std::string() : WorkspacePath(kTargets[target]);
                if (target != 0) dialogs_.fileAnswers.push_back(path);
                window_->openWorkspace();
                model_.dialogs.push_back(AskedEntry("workspace open", model_.workspaceName));
                if (target == 0) return;
                model_.workspaceName = path;
                model_.OpenWorkspace(path);
              }};
    }
    case 0: {
      const int input = Pick(4);
      const bool density = input == 1 || input == 3;
      const std::vector<std::string> values =
          density ? std::vector<std::string>{"1e14", "1e15", "1e16"} : std::vector<std::string>{"30", "40"};
      return {"family of " + std::string(kEditNames[input]), [this, input, values] {
                dialogs_.familyAnswers.push_back(TFamily{static_cast<std::size_t>(input), values});
                window_->calculateFamily();
                model_.Family(input, values);
              }};
    }
    case 1: {
      const int row = Pick(5) - 1;
      return {"remove calculation at row " + std::to_string(row), [this, &pages, row] {
                pages.PrepareCalculationMenu(row);
                pages.removeCalculationAction->trigger();
                if (row >= 0) model_.Remove(static_cast<std::size_t>(row));
              }};
    }
    case 2:
      return {"remove all", [this, &pages] {
                pages.PrepareCalculationMenu(-1);
                pages.removeAllAction->trigger();
                model_.RemoveAll();
              }};
    case 3:
      return {"undo", [this, &pages] {
                pages.PrepareCalculationMenu(-1);
                pages.undoAction->trigger();
                model_.Undo();
              }};
    case 4: {
      static const char* const kModels[] = {"default", "si", "gaas", "si, Fermi-Dirac"};
      const int which = Pick(std::size(kModels));
      return {std::string("model ") + kModels[which], [this, which] {
                TCoreModel chosen = which == 0   ? DefaultModel()
                                    : which == 2 ? *FindModelPreset("gaas")
                                                 : *FindModelPreset("si");
                if (which == 3) chosen.statistics = TStatistics::FermiDirac;
                window_->SetModel(chosen);
                model_.current = chosen;
              }};
    }
    case 5: {
      const int chart = Pick(3);
      return {std::string(kChartNames[chart]) + ": detach", [this, chart] {
                Charts()[chart]->OpenDetachedWindow();
                QCoreApplication::processEvents();
              }};
    }
    case 6: {
      const int chart = Pick(3);
      return {std::string(kChartNames[chart]) + ": close a detached window", [this, chart] {
                const auto detached = Charts()[chart]->DetachedCharts();
                if (detached.empty()) return;
                detached.front()->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
              }};
    }
    default: {
      const int chart = Pick(3);
      return {std::string(kChartNames[chart]) + ": colour by calculation toggled", [this, chart] {
                Charts()[chart]->ColourByCalculationAction()->trigger();
                model_.eachCalculation[chart] = !model_.eachCalculation[chart];
              }};
    }
  }
}

}  // namespace pnj::window_model
