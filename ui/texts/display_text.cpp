#include "ui/texts/display_text.h"

#include "core/messages.h"

namespace pnj {

QString DisplayText(const TError& error) {
  return QString::fromStdString(MessageText(error));
}

QString DataFileErrorText(const TError& error, const QString& cannotRead) {
  if (error.code != TErrorCode::FileOpenFailed) return DisplayText(error);
  if (!OpenFailureHasReason(error)) return cannotRead;
  const std::string reason = OpenFailureReasonText(error);
  return cannotRead +
         QString::fromStdString(InLanguage(MessageLanguage(), "（" + reason + "）", " (" + reason + ")"));
}

QString RangeErrorDisplayText(long count) {
  return QString::fromStdString(RangeErrorMessage(count));
}

QString UnconvergedDisplayText(const std::vector<double>& temperatures) {
  return QString::fromStdString(UnconvergedMessage(temperatures));
}

QString RegimeDisplayText(const TRegimes& regimes) {
  return QString::fromStdString(RegimeCaption(regimes));
}

QString ModelProblemDisplayText(TModelProblem problem) {
  return QString::fromStdString(ModelProblemText(problem));
}

QString FamilyProblemDisplayText(const TFamilyValues& values) {
  return QString::fromStdString(FamilyProblemText(values));
}

QString StatisticsDisplayName(TStatistics statistics) {
  return QString::fromStdString(StatisticsName(statistics));
}

QString MaterialDisplayName(const TMaterial& material) {
  return QString::fromStdString(MaterialName(material));
}

QString ModelDisplayLabel(const TModel& model) {
  return QString::fromStdString(ModelLabel(model));
}

}  // namespace pnj
