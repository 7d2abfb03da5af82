#include "ui/dialogs/row_reading.h"

#include <QtCore/QCoreApplication>

#include "ui/texts/fit_text.h"

namespace pnj {
namespace {

QString Number(double value) {
  return QString::number(value, 'g', 6);
}

struct TReadRows {
  TChoiceRead read;
  std::optional<TTransportData> transport;
  std::optional<TMeasuredData> measured;
};

TReadRows Read(const TDataTable& table, const TMeasuredDataChoice& choice) {
  TReadRows rows;
  if (choice.transport) {
    TTransportDataResult result = ConvertTransportData(table, *choice.transport, choice.transportRead);
    rows.read = {result.error, result.reading, result.data ? result.data->points.size() : 0};
    rows.transport = std::move(result.data);
  } else {
    TMeasuredDataResult result =
        ConvertMeasuredData(table, choice.columns, choice.quantity, choice.hallFactor, choice.units);
    rows.read = {result.error, result.reading, result.data ? result.data->points.size() : 0};
    rows.measured = std::move(result.data);
  }
  return rows;
}

}  // namespace

TChoiceRead ReadWithChoice(const TDataTable& table, const TMeasuredDataChoice& choice) {
  return Read(table, choice).read;
}

QString ReadingText(const TDataTable& table, const TMeasuredDataChoice& choice) {
  const TChoiceRead read = ReadWithChoice(table, choice);
  if (read.error.problem != TDataProblem::None) return QString::fromStdString(DataErrorMessage(read.error));
  QString text = QCoreApplication::translate("pnj::TMeasuredDataDialog", "%1 点を読みます").arg(read.points);
  const QString summary = QString::fromStdString(ReadingSummary(read.reading));
  return text + summary;
}

QString RowReadingText(const TDataTable& table, const TDataRow& row, const TMeasuredDataChoice& choice) {
  // The row alone, three times over so that it makes a table the reader takes; the headings stay.
  TDataTable one = table;
  one.rows = {row, row, row};
  const TReadRows rows = Read(one, choice);
  if (rows.read.error.problem != TDataProblem::None && rows.read.error.problem != TDataProblem::TooFewPoints)
    return QString::fromStdString(DataErrorMessage(rows.read.error));
  QStringList parts;
  for (const TSkippedCell& skipped : rows.read.reading.skipped) {
    parts << QString::fromStdString(SkippedCellMessage(skipped));
    break;  // the row's three copies say it alike
  }
  if (rows.transport && !rows.transport->points.empty()) {
    const TTransportPoint& p = rows.transport->points.front();
    parts << "T = " + Number(p.temperature) + " K";
    if (p.hasResistivity) parts << "ρ = " + Number(p.resistivity) + " Ω cm";
    if (p.hasHall) parts << "R_H = " + Number(p.hallCoefficient) + " cm³/C";
  }
  if (rows.measured && !rows.measured->points.empty()) {
    const TMeasuredPoint& p = rows.measured->points.front();
    parts << "T = " + Number(p.temperature) + " K";
    parts << QString::fromUtf8(choice.quantity == TMeasuredQuantity::Holes ? "p" : "n") + " = " +
                 Number(p.density) + " cm⁻³";
  }
  return parts.join(", ");
}

}  // namespace pnj
