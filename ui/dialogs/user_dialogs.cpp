#include "ui/dialogs/user_dialogs.h"

#include <QtCore/QFile>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

#include <utility>

#include "results/safe_file.h"
#include "ui/dialogs/family_dialog.h"
#include "ui/texts/display_text.h"

namespace pnj {

TQtUserDialogs::TQtUserDialogs(QString applicationTitle, QWidget* dialogParent)
    : title_(std::move(applicationTitle)), dialogParent_(dialogParent) {}

namespace {

QString WorkspaceFilter() {
  return QCoreApplication::translate("pnj::TQtUserDialogs", "ワークスペース (*.json)");
}

// Runs a configured file dialog starting at currentName: the file chosen, or nothing when cancelled.
std::optional<std::string> ChosenFile(QFileDialog& dialog, const std::string& currentName) {
  if (!currentName.empty()) dialog.selectFile(QString::fromStdString(currentName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.first().toStdString();
}

}  // namespace

std::optional<std::string> TQtUserDialogs::AskFileName(const std::string& currentName, bool save) {
  QFileDialog dialog(dialogParent_);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Any name is accepted, also one of a file that does not exist: the open then fails on its own.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  // Qt's own dialog: it honours the suffix and the missing overwrite question on every desktop.
  dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
  return ChosenFile(dialog, currentName);
}

std::optional<std::string> TQtUserDialogs::AskSaveFileName(const std::string& currentName) {
  return AskFileName(currentName, true);
}

std::optional<std::string> TQtUserDialogs::AskOpenFileName(const std::string& currentName) {
  return AskFileName(currentName, false);
}

std::optional<std::string> TQtUserDialogs::AskImageFileName(const std::string& currentName) {
  const QString png = QCoreApplication::translate("pnj::TQtUserDialogs", "PNG 画像 (*.png)");
  const QString svg = QCoreApplication::translate("pnj::TQtUserDialogs", "SVG 画像 (*.svg)");
  QFileDialog dialog(dialogParent_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters({png, svg});
  const bool startWithSvg =
      QString::fromStdString(currentName).endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
  dialog.selectNameFilter(startWithSvg ? svg : png);
  dialog.setDefaultSuffix(startWithSvg ? QStringLiteral("svg") : QStringLiteral("png"));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, svg](const QString& filter) {
    dialog.setDefaultSuffix(filter == svg ? QStringLiteral("svg") : QStringLiteral("png"));
  });
  return ChosenFile(dialog, currentName);
}

std::optional<std::string> TQtUserDialogs::AskFilteredFileName(const std::string& currentName, bool save,
                                                               const QString& filter, const QString& suffix) {
  QFileDialog dialog(dialogParent_);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilter(filter);
  dialog.setDefaultSuffix(suffix);
  return ChosenFile(dialog, currentName);
}

std::optional<std::string> TQtUserDialogs::AskCsvFileName(const std::string& currentName) {
  return AskFilteredFileName(currentName, true, QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
}

std::optional<std::string> TQtUserDialogs::AskWorkspaceSaveFileName(const std::string& currentName) {
  return AskFilteredFileName(currentName, true, WorkspaceFilter(), QStringLiteral("json"));
}

std::optional<std::string> TQtUserDialogs::AskWorkspaceOpenFileName(const std::string& currentName) {
  return AskFilteredFileName(currentName, false, WorkspaceFilter(), QStringLiteral("json"));
}

std::optional<TReportFileChoice> TQtUserDialogs::AskReportFile(const std::string& currentName,
                                                               TReportPaper currentPaper) {
  const QString a4 = QCoreApplication::translate("pnj::TQtUserDialogs", "PDF レポート, A4 (*.pdf)");
  const QString letter = QCoreApplication::translate("pnj::TQtUserDialogs", "PDF レポート, レター (*.pdf)");
  QFileDialog dialog(dialogParent_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setNameFilters({a4, letter});
  dialog.selectNameFilter(currentPaper == TReportPaper::Letter ? letter : a4);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  const std::optional<std::string> file = ChosenFile(dialog, currentName);
  if (!file) return std::nullopt;
  return TReportFileChoice{*file,
                           dialog.selectedNameFilter() == letter ? TReportPaper::Letter : TReportPaper::A4};
}

std::optional<TFamily> TQtUserDialogs::AskFamily(const TInputTexts& current, char decimalSymbol) {
  TFamilyDialog dialog(current, decimalSymbol, dialogParent_, lastFamily_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  lastFamily_ = dialog.Fields();
  return dialog.Family();
}

std::optional<TMeasuredDataChoice> TQtUserDialogs::AskMeasuredData() {
  const QString name = QFileDialog::getOpenFileName(
      dialogParent_, QString(), QString(),
      TMeasuredDataDialog::tr("測定データ (*.csv *.txt *.dat *.tsv);;すべて (*)"));
  if (name.isEmpty()) return std::nullopt;
  std::string bytes;
  if (const std::optional<TError> error = ReadWholeFile(name.toStdString(), kMaxDataFileBytes, bytes)) {
    ShowError(DataFileErrorText(*error, TMeasuredDataDialog::tr("測定データを読めません: %1").arg(name))
                  .toStdString());
    return std::nullopt;
  }
  TMeasuredDataDialog dialog(name.toStdString(), ReadDataTable(bytes), dialogParent_, lastMeasured_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  lastMeasured_ = dialog.Settings();
  return dialog.Choice();
}

void TQtUserDialogs::ShowError(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, title_, QString::fromStdString(text), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void TQtUserDialogs::ShowInformation(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, title_, QString::fromStdString(text), QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace pnj
