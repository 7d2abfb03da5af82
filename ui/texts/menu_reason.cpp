#include "ui/texts/menu_reason.h"

#include <QtCore/QCoreApplication>

namespace pnj {

void EnableWithReason(QAction* action, bool enabled, const QString& whyNot) {
  action->setEnabled(enabled);
  action->setToolTip(enabled ? action->text() : whyNot);
}

QString NoReportReason() {
  return QCoreApplication::translate(
      "pnj::MenuReason",
      "レポートは計算から作ります: 先に計算してください（結果ファイルから読んだ表からは作れません）");
}

QString NoWorkspaceReason() {
  return QCoreApplication::translate("pnj::MenuReason", "保存する計算がありません: 先に計算してください");
}

QString NoCsvReason() {
  return QCoreApplication::translate("pnj::MenuReason",
                                     "表が空です: 計算するか、結果ファイルを表示してください");
}

}  // namespace pnj
