#include "ui/report/fit_section.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <cmath>

#include "ui/texts/display_text.h"
#include "ui/texts/fit_text.h"

namespace pnj {
namespace {

QString ReportNumber(double value) {
  return QString::number(value, 'g', 6);
}

QString Name(TFitParameter parameter) {
  return QString::fromUtf8(FitParameterName(parameter));
}

// "ΔEd1, Nd1, Na1" free; "ΔEa1 = 45 meV" fixed, as the input boxes gave them (r_H only for R_H data).
std::vector<QString> ParameterLines(const TFitResult& fit, const TMeasuredData& data) {
  QStringList free, fixed;
  for (int k = 0; k < kFitParameterCount; ++k) {
    const auto parameter = static_cast<TFitParameter>(k);
    const bool isFree =
        std::find(fit.parameters.begin(), fit.parameters.end(), parameter) != fit.parameters.end();
    if (isFree) {
      free << Name(parameter);
    } else if (parameter != TFitParameter::HallFactor ||
               data.quantity == TMeasuredQuantity::HallCoefficient) {
      fixed << Name(parameter) + " = " + ReportNumber(FittedValue(parameter, fit)) +
                   FitParameterUnit(parameter);
    }
  }
  std::vector<QString> lines;
  if (!free.isEmpty())
    lines.push_back(
        QCoreApplication::translate("pnj::LabReport", "自由なパラメータ: %1").arg(free.join(", ")));
  if (!fixed.isEmpty())
    lines.push_back(
        QCoreApplication::translate("pnj::LabReport", "固定したパラメータ: %1").arg(fixed.join(", ")));
  return lines;
}

// T, the measured quantity and its uncertainty (for R_H also the density it gives), and each point's
// residual, or "–" for a point the fit did not use.
std::vector<std::vector<QString>> DataTable(const TFitResult& fit, const TMeasuredData& data) {
  const bool hall = data.quantity == TMeasuredQuantity::HallCoefficient;
  const QString carrier =
      data.carrier == TMeasuredCarrier::Electrons ? QStringLiteral("n") : QStringLiteral("p");
  std::vector<std::vector<QString>> rows;
  rows.push_back({QStringLiteral("T [K]")});
  if (hall) {
    rows.back().insert(rows.back().end(), {QStringLiteral("R_H [cm^3/C]"), QStringLiteral("σ(R_H) [cm^3/C]"),
                                           carrier + QStringLiteral(" [cm^-3]")});
  } else {
    rows.back().insert(rows.back().end(),
                       {carrier + QStringLiteral(" [cm^-3]"), QStringLiteral("σ [cm^-3]")});
  }
  rows.back().push_back(QCoreApplication::translate("pnj::LabReport", "残差 ln %1").arg(carrier));
  std::vector<int> used(data.points.size(), -1);
  for (std::size_t i = 0; i < fit.usedPoints.size(); ++i) used[fit.usedPoints[i]] = static_cast<int>(i);
  const QString none = QStringLiteral("–");
  for (std::size_t i = 0; i < data.points.size(); ++i) {
    const TMeasuredPoint& point = data.points[i];
    std::vector<QString> row{ReportNumber(point.temperature)};
    const QString sigma = point.uncertainty > 0 ? ReportNumber(point.uncertainty) : none;
    if (hall) {
      // R_H = r_H / (q n), negative for electrons: the value the file gave.
      const double sign = data.carrier == TMeasuredCarrier::Electrons ? -1 : 1;
      const double rh = sign * data.hallFactor / (kElementaryCharge * point.density);
      row.insert(
          row.end(),
          {ReportNumber(rh),
           point.uncertainty > 0 ? ReportNumber(std::fabs(rh) * point.uncertainty / point.density) : none,
           ReportNumber(point.density)});
    } else {
      row.insert(row.end(), {ReportNumber(point.density), sigma});
    }
    const bool hasResidual = used[i] >= 0 && static_cast<std::size_t>(used[i]) < fit.residuals.size();
    row.push_back(hasResidual ? QString::asprintf("%+.3f", fit.residuals[used[i]]) : none);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::optional<TReportSection> FitReportSection(const TWorkspace& workspace, const TReportChart& chart) {
  const std::optional<TMeasuredData>& data = workspace.Measured();
  const std::optional<TWorkspaceFit>& fit = workspace.Fit();
  if (!data || !fit) return std::nullopt;
  const TFitResult& result = fit->result;
  TReportSection section;
  section.heading = QCoreApplication::translate("pnj::LabReport", "測定データとフィット");
  const QString quantity =
      data->quantity == TMeasuredQuantity::HallCoefficient
          ? QStringLiteral("R_H")
          : (data->carrier == TMeasuredCarrier::Electrons ? QStringLiteral("n") : QStringLiteral("p"));
  QString dataLine = QCoreApplication::translate("pnj::LabReport", "データ: %1 (%2, %3 点)")
                         .arg(QString::fromStdString(data->source), quantity)
                         .arg(data->points.size());
  if (data->quantity == TMeasuredQuantity::HallCoefficient)
    dataLine += QStringLiteral(", r_H = ") + ReportNumber(data->hallFactor);
  section.lines.push_back(dataLine);
  section.lines.push_back(QCoreApplication::translate("pnj::LabReport", "モデル: %1")
                              .arg(MaterialDisplayName(fit->model.material)) +
                          QStringLiteral(", ") + StatisticsDisplayName(fit->model.statistics));
  // The fixed model's warning, and a fit older than the window's model, as the page says them.
  for (const QString& line : FitModelLines(fit->model, workspace.Model()).mid(1))
    section.lines.push_back(line);
  for (QString& line : ParameterLines(result, *data)) section.lines.push_back(std::move(line));
  const TFitText words = FitText(result, *data);
  for (const QString& line : words.lines) section.lines.push_back(line);
  if (!words.correlationRows.isEmpty()) {
    std::vector<std::vector<QString>> table{{QString()}};
    for (TFitParameter p : result.parameters) table.front().push_back(Name(p));
    for (std::size_t i = 0; i < result.parameters.size(); ++i) {
      table.push_back({Name(result.parameters[i])});
      for (std::size_t j = 0; j < result.parameters.size(); ++j)
        table.back().push_back(QString::asprintf("%+.2f", result.correlations[i][j]));
    }
    section.smallTables.emplace_back(QCoreApplication::translate("pnj::LabReport", "相関行列"),
                                     std::move(table));
  }
  section.charts.push_back(chart);
  section.table = DataTable(result, *data);
  return section;
}

}  // namespace pnj
