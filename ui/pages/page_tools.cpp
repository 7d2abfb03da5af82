#include "ui/pages/page_tools.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMenu>

#include <algorithm>

#include "ui/pages/measurement_page.h"
#include "ui/pages/physics_pages.h"
#include "ui/pages/transport_page.h"

namespace pnj {
namespace {

constexpr int kToolTop = 2;
constexpr int kToolHeight = 22;
constexpr int kToolPairGap = 2;   // between open and save
constexpr int kToolGroupGap = 8;  // between the workspace, the report and the picture

}  // namespace

QRect MeasuredDataPlace(const QToolButton& button) {
  const int width = button.sizeHint().width();
  return {kToolRowRight - width, kToolTop, width, kToolHeight};
}

TPageTools::TPageTools(QWidget* page, const TPageToolActions& actions) : QWidget(page) {
  setObjectName(QStringLiteral("PageTools"));
  int left = 4;
  if (actions.openWorkspace || actions.saveWorkspace) {
    workspaceLabel_ = new QLabel(QCoreApplication::translate("pnj::TPageTools", "ワークスペース:"), this);
    const int width = workspaceLabel_->sizeHint().width();
    workspaceLabel_->setGeometry(left, kToolTop, width, kToolHeight);
    left += width + kToolPairGap;
    if (actions.openWorkspace)
      left = AddButton(actions.openWorkspace, left)->geometry().right() + 1 + kToolPairGap;
    if (actions.saveWorkspace) left = AddButton(actions.saveWorkspace, left)->geometry().right() + 1;
    left += kToolGroupGap - kToolPairGap;
  }
  for (QAction* action : {actions.saveReport, actions.picture}) {
    if (action) left = AddButton(action, left)->geometry().right() + 1 + kToolGroupGap;
  }
  if (actions.openMeasuredData) {
    QToolButton* measured = AddButton(actions.openMeasuredData, 0);
    measured->setGeometry(MeasuredDataPlace(*measured));
  }
  // No wider than the buttons: the page's own controls beside the row take their clicks.
  int right = 0;
  for (const QWidget* child : findChildren<QWidget*>()) right = std::max(right, child->geometry().right());
  setGeometry(0, 0, right + 2, kToolRowHeight);
}

QToolButton* TPageTools::AddButton(QAction* action, int left) {
  auto* button = new QToolButton(this);
  button->setDefaultAction(action);
  // A choice of charts opens at the first click.
  if (action->menu<QMenu*>() != nullptr) button->setPopupMode(QToolButton::InstantPopup);
  button->setGeometry(left, kToolTop, button->sizeHint().width(), kToolHeight);
  buttons_.push_back(button);
  return button;
}

QToolButton* TPageTools::Button(const QAction* action) const {
  for (QToolButton* button : buttons_)
    if (button->defaultAction() == action) return button;
  return nullptr;
}

void AddPageTools(TPhysicsPages& physics, TMeasurementPage& measurement, TTransportPage& transport) {
  // The menus keep the whole texts; a button says as much as the row has room for, the rest on hover.
  physics.openWorkspaceAction->setIconText(QCoreApplication::translate("pnj::TPageTools", "開く…"));
  physics.saveWorkspaceAction->setIconText(QCoreApplication::translate("pnj::TPageTools", "保存…"));
  physics.saveReportAction->setIconText(QCoreApplication::translate("pnj::TPageTools", "PDF レポート…"));
  QAction* const pictures[] = {physics.bandChart->SaveImageAction(),
                               physics.ionisationChart->SaveImageAction(), measurement.saveImageAction,
                               transport.saveImageAction};
  for (QAction* picture : pictures)
    picture->setIconText(QCoreApplication::translate("pnj::TPageTools", "画像…"));
  const TPageToolActions shared{physics.openWorkspaceAction, physics.saveWorkspaceAction,
                                physics.saveReportAction, nullptr, measurement.openAction};
  for (auto [page, picture] :
       {std::pair{physics.bandPage, pictures[0]}, std::pair{physics.ionisationPage, pictures[1]},
        std::pair{transport.page, pictures[3]}}) {
    TPageToolActions actions = shared;
    actions.picture = picture;
    new TPageTools(page, actions);
  }
  TPageToolActions actions = shared;
  actions.picture = measurement.saveImageAction;
  actions.openMeasuredData = nullptr;  // the page's own button stands there
  new TPageTools(measurement.page, actions);
}

}  // namespace pnj
