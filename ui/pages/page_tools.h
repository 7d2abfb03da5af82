#pragma once

#include <QtCore/QRect>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

#include <vector>

namespace pnj {

class TMeasurementPage;
class TPhysicsPages;
class TTransportPage;

// The strip along the top of the new pages that their tool row takes; the pages start below it.
constexpr int kToolRowHeight = 26;
// The right end of the row, as far as the measurement page's right column goes.
constexpr int kToolRowRight = 506;
// The place of "測定データを開く…" at the row's right end (the measurement page has its own button there).
QRect MeasuredDataPlace(const QToolButton& button);

// What a tool row's buttons carry out; a null action has no button.
struct TPageToolActions {
  QAction* openWorkspace = nullptr;
  QAction* saveWorkspace = nullptr;
  QAction* saveReport = nullptr;
  QAction* picture = nullptr;           // of the page's chart; one with a menu offers a choice of charts
  QAction* openMeasuredData = nullptr;  // at the right end
};

// A row of buttons along a page's top, so the commands of the lists' context menu can be found: "ワーク
// スペース:" with open and save, the PDF report, a picture of the page's chart, and the measured data at
// the right end. Each button is its action's: it shows the action's short text (its iconText), its
// tooltip (why, while the action is greyed) and its enabled state, and a click triggers it.
class TPageTools : public QWidget {
  Q_OBJECT

 public:
  TPageTools(QWidget* page, const TPageToolActions& actions);

  // The button of action, or null.
  QToolButton* Button(const QAction* action) const;
  const std::vector<QToolButton*>& Buttons() const { return buttons_; }
  QLabel* WorkspaceLabel() const { return workspaceLabel_; }

 private:
  QToolButton* AddButton(QAction* action, int left);

  QLabel* workspaceLabel_ = nullptr;
  std::vector<QToolButton*> buttons_;
};

// The rows of the pages after the grid's: the band diagram, the ionised fractions, the measurement and the
// transport page, each with its own chart's picture; the actions' short texts are set here.
void AddPageTools(TPhysicsPages& physics, TMeasurementPage& measurement, TTransportPage& transport);

}  // namespace pnj
