#include "ui/texts/fit_text.h"

#include <QtCore/QCoreApplication>

namespace pnj {

QString SignificantText(double value, int digits) {
  return QString::number(value, 'g', digits);
}

QString ImprobableChiSquaredText(double probability) {
  if (!(probability < kImprobableChiSquared)) return {};
  return QCoreApplication::translate(
             "pnj::TMeasurementPage",
             "χ² が大きすぎます (確率 %1): モデルはデータを不確かさの範囲で説明しません")
      .arg(SignificantText(probability, 2));
}

QStringList FitModelLines(const TModel& fitted, const TModel& current) {
  const QString material = fitted.material.key == "default"
                               ? QCoreApplication::translate("pnj::TMeasurementPage", "固定モデル")
                           : fitted.material.key == "custom"
                               ? QCoreApplication::translate("pnj::TMeasurementPage", "ユーザー定義の材料")
                               : QString::fromStdString(fitted.material.name);
  const QString statistics =
      fitted.statistics == TStatistics::FermiDirac
          ? QCoreApplication::translate("pnj::TMeasurementPage", "フェルミ・ディラック統計")
          : QCoreApplication::translate("pnj::TMeasurementPage", "ボルツマン統計");
  QStringList lines;
  // The fixed model (Eg 1.12 eV at every T) is no sample's material: named and warned of in one line, for
  // the page is narrow.
  lines << (IsDefaultModel(fitted)
                ? QCoreApplication::translate("pnj::TMeasurementPage",
                                              "モデル: 固定モデル — 試料の材料を選んでください")
                : QCoreApplication::translate("pnj::TMeasurementPage", "モデル: %1、%2")
                      .arg(material, statistics));
  if (!(fitted == current))
    lines << QCoreApplication::translate("pnj::TMeasurementPage",
                                         "モデルが変わりました: このフィットは古くなっています");
  return lines;
}

QString FitParameterUnit(TFitParameter parameter) {
  return QString::fromUtf8(FitParameterUnitText(parameter));
}

TFitText FitText(const TFitResult& fit, const TMeasuredData& data) {
  TFitText text;
  switch (fit.status) {
    case TFitStatus::Fitted:
      text.lines << QCoreApplication::translate("pnj::TMeasurementPage", "%1 点を使用, χ²/dof = %2")
                        .arg(fit.pointsUsed)
                        .arg(SignificantText(ReportedReducedChiSquared(fit), 3));
      if (!fit.weighted)
        text.lines << QCoreApplication::translate("pnj::TMeasurementPage", "(不確かさはばらつきから)");
      if (const QString improbable = ImprobableChiSquaredText(ChiSquaredProbability(fit));
          !improbable.isEmpty())
        text.lines << improbable;
      for (std::size_t j = 0; j < fit.parameters.size(); ++j)
        text.lines << QString::fromUtf8(FitParameterName(fit.parameters[j])) + " = " +
                          SignificantText(fit.values[j], 5) + " ± " +
                          SignificantText(fit.uncertainties[j], 2) + FitParameterUnit(fit.parameters[j]);
      if (fit.parameters.size() > 1) {
        for (std::size_t i = 0; i < fit.parameters.size(); ++i) {
          QString row;
          for (std::size_t j = 0; j < fit.parameters.size(); ++j)
            row += QString::asprintf("%+.2f ", fit.correlations[i][j]);
          text.correlationRows << row;
        }
      }
      break;
    case TFitStatus::Undetermined: {
      QString open = QCoreApplication::translate("pnj::TMeasurementPage", "決まらないパラメータ: ");
      for (TFitParameter p : fit.undetermined) open += QString::fromUtf8(FitParameterName(p)) + " ";
      text.lines << open << QString::fromStdString(FitHint(fit, data));
      break;
    }
    case TFitStatus::NothingFree:
      text.lines << QCoreApplication::translate("pnj::TMeasurementPage", "自由なパラメータを選んでください");
      break;
    case TFitStatus::TooFewPoints:
      text.lines << QCoreApplication::translate("pnj::TMeasurementPage",
                                                "点の数が自由なパラメータの数以下です");
      break;
    case TFitStatus::HallFactorNeedsRH:
      text.lines << QCoreApplication::translate("pnj::TMeasurementPage",
                                                "r_H はホール係数のデータでのみ求められます");
      break;
    case TFitStatus::ModelFails:
      text.lines << QCoreApplication::translate("pnj::TMeasurementPage", "フィットが収束しません");
      break;
  }
  return text;
}

}  // namespace pnj
