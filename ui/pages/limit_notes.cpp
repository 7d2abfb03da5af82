#include "ui/pages/limit_notes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <cstdio>
#include <vector>

#include "core/model_limits.h"

namespace pnj {
namespace {

QString Temperature(double t) {
  return QString::number(t, 'f', 0);
}

// "10–300 K", "10–50, 900–1000 K".
QString RangeList(const std::vector<TDegenerateRange>& ranges) {
  QStringList parts;
  for (const TDegenerateRange& range : ranges) {
    parts << (range.last > range.first
                  ? Temperature(range.first) + QStringLiteral("–") + Temperature(range.last)
                  : Temperature(range.first));
  }
  return parts.join(QStringLiteral(", ")) + QStringLiteral(" K");
}

// Temperatures of 10 K steps joined into ranges.
QString TemperatureList(const std::vector<double>& temperatures) {
  QStringList parts;
  for (std::size_t i = 0; i < temperatures.size();) {
    std::size_t end = i;
    while (end + 1 < temperatures.size() && temperatures[end + 1] == temperatures[end] + 10) ++end;
    parts << (end > i ? Temperature(temperatures[i]) + QStringLiteral("–") + Temperature(temperatures[end])
                      : Temperature(temperatures[i]));
    i = end + 1;
  }
  return parts.join(QStringLiteral(", ")) + QStringLiteral(" K");
}

QString Density(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3g", value);
  return QString::fromLatin1(buffer);
}

}  // namespace

TLimitNotes LimitNotes(const TCalculation& calculation) {
  TLimitNotes notes;
  QStringList lines;
  const std::vector<TDegenerateRange> ranges = DegenerateRanges(calculation);
  if (!ranges.empty()) {
    notes.caption = QCoreApplication::translate("pnj::LimitNotes", "縮退 %1").arg(RangeList(ranges));
    if (calculation.model.statistics == TStatistics::Boltzmann) {
      lines << QCoreApplication::translate(
                   "pnj::LimitNotes",
                   "縮退領域（%1）ではボルツマン統計は不正確です: フェルミ・ディラック統計が必要です")
                   .arg(RangeList(ranges));
    }
  }
  const TMottCheck mott = CheckMottDensity(calculation.input, calculation.model);
  if (mott.donorsAbove) {
    lines << QCoreApplication::translate(
                 "pnj::LimitNotes",
                 "Nd1 がモット密度 %1 cm^-3 を超えています: 孤立した準位のモデルの範囲外です")
                 .arg(Density(mott.limit.donors));
  }
  if (mott.acceptorsAbove) {
    lines << QCoreApplication::translate(
                 "pnj::LimitNotes",
                 "Na1 がモット密度 %1 cm^-3 を超えています: 孤立した準位のモデルの範囲外です")
                 .arg(Density(mott.limit.acceptors));
  }
  if (!calculation.report.earlyStopTemperatures.empty()) {
    lines << QCoreApplication::translate(
                 "pnj::LimitNotes",
                 "固定モデルの許容誤差のため、%1 の n と p は中性の解から 10 % 以上ずれています")
                 .arg(TemperatureList(calculation.report.earlyStopTemperatures));
  }
  if (!lines.isEmpty()) {
    notes.line = lines.front();
    notes.all = lines.join(QLatin1Char('\n'));
  }
  return notes;
}

}  // namespace pnj
