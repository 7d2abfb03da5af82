#include "ui/texts/transport_fit_text.h"

#include <QtCore/QCoreApplication>

#include "core/transport.h"
#include "ui/texts/fit_text.h"

namespace pnj {

QString TransportDataText(const TTransportData& data) {
  int rho = 0, hall = 0;
  for (const TTransportPoint& p : data.points) rho += p.hasResistivity, hall += p.hasHall;
  return QCoreApplication::translate("pnj::TTransportFitWindow", "%1: ρ %2 点、R_H %3 点")
      .arg(QString::fromStdString(data.source))
      .arg(rho)
      .arg(hall);
}

QString TransportFitText(const TTransportFitResult& fit, const std::optional<TCalculation>& fitted) {
  if (fit.status == TTransportFitStatus::Undetermined) {
    return QCoreApplication::translate("pnj::TTransportFitWindow", "決まりません: %1")
        .arg(QString::fromStdString(TransportFitHint(fit)));
  }
  if (fit.status != TTransportFitStatus::Fitted)
    return QCoreApplication::translate("pnj::TTransportFitWindow", "フィットできません");
  QString text;
  for (std::size_t j = 0; j < fit.parameters.size(); ++j)
    text += QString::fromUtf8(TransportParameterName(fit.parameters[j])) + " = " +
            QString::number(fit.values[j], 'g', 5) + " ± " + QString::number(fit.uncertainties[j], 'g', 2) +
            " " + QString::fromUtf8(TransportParameterUnit(fit.parameters[j])) + "\n";
  if (const std::string note = BandGapNote(fit, fit.fittedModel, MessageLanguage()); !note.empty())
    text += QString::fromStdString(note) + "\n";
  text += QCoreApplication::translate("pnj::TTransportFitWindow", "χ²/dof = %1 (%2)")
              .arg(QString::number(ReducedChiSquared(fit), 'g', 4))
              .arg(fit.degreesOfFreedom);
  if (const QString improbable = ImprobableChiSquaredText(ChiSquaredProbability(fit)); !improbable.isEmpty())
    text += "\n" + improbable;
  if (const std::optional<double> t = fitted ? HallSignReversal(*fitted) : std::nullopt)
    text += "\n" + QCoreApplication::translate("pnj::TTransportFitWindow", "R_H の符号反転: %1 K (%2 °C)")
                       .arg(*t, 0, 'f', 1)
                       .arg(*t - kCelsiusZero, 0, 'f', 1);
  return text;
}

QString ConductivitySlopeText(const TConductivitySlope& slope) {
  switch (slope.status) {
    case TSlopeStatus::RangeEmpty:
      return QCoreApplication::translate("pnj::TTransportFitWindow", "範囲に ρ の点がありません");
    case TSlopeStatus::TooFewPoints:
      return QCoreApplication::translate("pnj::TTransportFitWindow", "範囲の ρ の点が 3 点未満です (%1 点)")
          .arg(slope.points);
    case TSlopeStatus::Fitted:
      break;
  }
  // printf's formats, as the command line prints them, so that both give the same digits.
  QString text =
      QCoreApplication::translate("pnj::TTransportFitWindow", "ln(σ T^−3/2): E_A = %1 ± %2 meV (%3 点)")
          .arg(QString::asprintf("%.5g", slope.activationEnergy * 1e3),
               QString::asprintf("%.2g", slope.uncertainty * 1e3))
          .arg(slope.points);
  if (slope.estimate > 0)
    text += "\n" + QStringLiteral("Eg(0) ≈ 2 (E_A + α kT) = %1 ± %2 eV")
                       .arg(QString::asprintf("%.5g", slope.estimate),
                            QString::asprintf("%.2g", 2 * slope.uncertainty));
  text += "\n" + QString::fromStdString(ConductivitySlopeMeaning(slope));
  return text;
}

}  // namespace pnj
