#include "ui/report/transport_fit_section.h"

#include <QtCore/QCoreApplication>

#include "core/mobility_limits.h"
#include "core/transport.h"
#include "ui/pages/mobility_notes.h"
#include "ui/texts/fit_text.h"
#include "ui/texts/transport_fit_text.h"

namespace pnj {
namespace {

QString Number(double value) {
  return QString::number(value, 'g', 6);
}

// T, ρ and R_H as read, a dash where a point lacks the value.
std::vector<std::vector<QString>> DataTable(const TTransportData& data) {
  std::vector<std::vector<QString>> rows{
      {QStringLiteral("T [K]"), QStringLiteral("ρ [Ω cm]"), QStringLiteral("R_H [cm³/C]")}};
  for (const TTransportPoint& p : data.points)
    rows.push_back({Number(p.temperature), p.hasResistivity ? Number(p.resistivity) : QStringLiteral("—"),
                    p.hasHall ? Number(p.hallCoefficient) : QStringLiteral("—")});
  return rows;
}

}  // namespace

std::optional<TReportSection> TransportFitReportSection(const TWorkspace& workspace) {
  const std::optional<TTransportData>& data = workspace.Transport();
  const std::optional<TWorkspaceTransportFit>& fit = workspace.TransportFit();
  if (!data || !fit) return std::nullopt;
  TReportSection section;
  section.heading = QCoreApplication::translate("pnj::LabReport", "輸送データとフィット");
  section.lines.push_back(TransportDataText(*data));
  // The fitted model, kept as the window's, is the fit's own: not a change (as the window says it).
  const TModel& current = workspace.Model() == fit->result.fittedModel ? fit->model : workspace.Model();
  for (const QString& line : FitModelLines(fit->model, current)) section.lines.push_back(line);
  QStringList free;
  for (TTransportParameter p : fit->result.parameters) free << QString::fromUtf8(TransportParameterName(p));
  if (!free.isEmpty())
    section.lines.push_back(
        QCoreApplication::translate("pnj::LabReport", "自由なパラメータ: %1").arg(free.join(", ")));
  for (const QString& line : TransportFitText(fit->result, fit->fitted).split('\n', Qt::SkipEmptyParts))
    section.lines.push_back(line);
  if (fit->fitted) {
    const TMobilityLimits limits = MobilityLimits(*fit->fitted, HallSignReversal(*fit->fitted));
    for (const QString& note : MobilityNotes(limits)) section.lines.push_back(note);
  }
  section.table = DataTable(*data);
  return section;
}

}  // namespace pnj
