#include "ui/report/lab_report.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtGui/QPageLayout>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <algorithm>
#include <cerrno>

#include "core/regimes.h"
#include "results/safe_file.h"
#include "ui/pages/limit_notes.h"
#include "ui/report/pdf_text_map.h"
#include "ui/texts/display_text.h"

#ifndef PNJ_VERSION
#define PNJ_VERSION ""
#endif

namespace pnj {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

QString QuantityName(TModelQuantity quantity) {
  switch (quantity) {
    case TModelQuantity::BandGapAtZero:
      return QCoreApplication::translate("pnj::LabReport", "バンドギャップ (T = 0 K)");
    case TModelQuantity::VarshniAlpha:
      return QCoreApplication::translate("pnj::LabReport", "Varshni 係数");
    case TModelQuantity::VarshniBeta:
      return QCoreApplication::translate("pnj::LabReport", "Varshni 温度");
    case TModelQuantity::ElectronMass:
      return QCoreApplication::translate("pnj::LabReport", "電子の状態密度有効質量比");
    case TModelQuantity::HoleMass:
      return QCoreApplication::translate("pnj::LabReport", "正孔の状態密度有効質量比");
    case TModelQuantity::Statistics:
      return QCoreApplication::translate("pnj::LabReport", "キャリア統計");
    case TModelQuantity::DonorDegeneracy:
      return QCoreApplication::translate("pnj::LabReport", "ドナー準位の縮退度");
    case TModelQuantity::AcceptorDegeneracy:
      return QCoreApplication::translate("pnj::LabReport", "アクセプタ準位の縮退度");
    case TModelQuantity::MassTemperature:
      return QCoreApplication::translate("pnj::LabReport", "有効質量の温度変化");
    case TModelQuantity::DonorDepthLowering:
      return QCoreApplication::translate("pnj::LabReport", "ドナー準位の濃度による低下");
    case TModelQuantity::AcceptorDepthLowering:
      return QCoreApplication::translate("pnj::LabReport", "アクセプタ準位の濃度による低下");
    case TModelQuantity::Boltzmann:
      return QCoreApplication::translate("pnj::LabReport", "ボルツマン定数");
    case TModelQuantity::DensityOfStatesPrefactor:
      return QCoreApplication::translate("pnj::LabReport", "有効状態密度の係数");
  }
  return {};
}

QString SourceName(const TModelValue& value) {
  switch (value.origin) {
    case TValueOrigin::FixedModel:
      return QCoreApplication::translate("pnj::LabReport", "固定モデル (プログラムの定数)");
    case TValueOrigin::Typed:
      return QCoreApplication::translate("pnj::LabReport", "入力値");
    case TValueOrigin::Preset:
      return Q(value.source);
  }
  return {};
}

void AddTitleBlock(TPageFlow& flow, QPaintDevice* device, const TLabReportSource& source) {
  AddText(flow, device,
          QCoreApplication::translate("pnj::LabReport", "実験レポート: pn接合半導体の温度依存性"),
          ReportFont(16, true));
  AddText(flow, device,
          QStringLiteral("pnjunction %1    %2")
              .arg(QStringLiteral(PNJ_VERSION), QCoreApplication::translate("pnj::LabReport", "作成日: %1")
                                                    .arg(source.date.toString(Qt::ISODate))),
          ReportFont(10));

  AddHeading(flow, device, QCoreApplication::translate("pnj::LabReport", "入力"));
  for (const std::string& line : ReportInputLines(source.texts))
    AddText(flow, device, Q(line), ReportFont(10));

  const TModel& model = source.calculation.model;
  AddHeading(
      flow, device,
      QCoreApplication::translate("pnj::LabReport", "モデル: %1").arg(MaterialDisplayName(model.material)));
  std::vector<std::vector<QString>> rows{{QCoreApplication::translate("pnj::LabReport", "量"),
                                          QCoreApplication::translate("pnj::LabReport", "記号"),
                                          QCoreApplication::translate("pnj::LabReport", "値"),
                                          QCoreApplication::translate("pnj::LabReport", "単位"),
                                          QCoreApplication::translate("pnj::LabReport", "出典")}};
  for (const TModelValue& value : ReportModelValues(model, source.decimalSymbol)) {
    QString number = Q(value.value);
    if (value.quantity == TModelQuantity::Statistics) number = StatisticsDisplayName(model.statistics);
    if (value.quantity == TModelQuantity::MassTemperature) {
      number = model.material.massTemperature == TMassTemperature::Silicon
                   ? QCoreApplication::translate("pnj::LabReport", "Si の温度変化")
                   : QCoreApplication::translate("pnj::LabReport", "一定");
    }
    rows.push_back({QuantityName(value.quantity), Q(value.symbol), number, Q(value.unit), SourceName(value)});
  }
  AddTable(flow, device, rows, {0.27, 0.13, 0.15, 0.11, 0.34}, 8.5);
  AddText(flow, device,
          QCoreApplication::translate("pnj::LabReport",
                                      "Eg(T) = Eg(0) - α T² / (T + β);  Nc,v = 4.83e15 (m T)^(3/2) cm^-3;  "
                                      "T = 10, 20, …, 1000 K;  Ef: 電荷中性条件の二分法"),
          ReportFont(8.5));

  AddHeading(flow, device, QCoreApplication::translate("pnj::LabReport", "領域と注記"));
  for (const QString& note : source.notes) AddText(flow, device, note, ReportFont(10));
}

}  // namespace

std::vector<QString> ReportNotes(const TCalculation& calculation) {
  std::vector<QString> notes;
  const TLimitNotes limits = LimitNotes(calculation);
  if (!calculation.rows.empty()) {
    QString caption = RegimeDisplayText(FindRegimes(calculation));
    if (!limits.caption.isEmpty())
      caption = QCoreApplication::translate("pnj::TPhysicsPages", "%1、%2").arg(caption, limits.caption);
    notes.push_back(caption);
  }
  if (calculation.report.rangeErrors > 0)
    notes.push_back(RangeErrorDisplayText(calculation.report.rangeErrors));
  if (!calculation.report.unconvergedTemperatures.empty())
    notes.push_back(UnconvergedDisplayText(calculation.report.unconvergedTemperatures));
  if (calculation.endedBy) notes.push_back(DisplayText(*calculation.endedBy));
  if (!limits.all.isEmpty())
    for (const QString& line : limits.all.split(QLatin1Char('\n'))) notes.push_back(line);
  return notes;
}

QByteArray RenderLabReport(const TLabReportSource& source) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(kDotsPerInch);
  writer.setCreator(QStringLiteral("pnjunction"));
  writer.setTitle(QCoreApplication::translate("pnj::LabReport", "実験レポート: pn接合半導体の温度依存性"));
  const QPageSize size(source.paper == TReportPaper::Letter ? QPageSize::Letter : QPageSize::A4);
  const QMarginsF margins(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres);
  writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter));
  const QRectF body = writer.pageLayout().paintRectPixels(kDotsPerInch);

  TPageFlow flow(body.width(), body.height());
  AddTitleBlock(flow, &writer, source);

  flow.NewPage();
  AddHeading(flow, &writer, QCoreApplication::translate("pnj::LabReport", "グラフ"));
  for (const TReportChart& chart : source.charts) AddChart(flow, &writer, chart);

  flow.NewPage();
  AddHeading(flow, &writer, QCoreApplication::translate("pnj::LabReport", "計算結果"));
  std::vector<std::vector<QString>> rows;
  const TReportRow header = ReportTableHeader();
  rows.emplace_back();
  for (const std::string& cell : header) rows.back().push_back(Q(cell));
  for (const TReportRow& row : ReportTableRows(source.calculation, source.decimalSymbol)) {
    std::vector<QString> cells;
    for (const std::string& cell : row) cells.push_back(Q(cell));
    rows.push_back(std::move(cells));
  }
  // Condensed, so the widest value, 15 digits and a three-digit exponent, fits its column on one line.
  AddTable(flow, &writer, rows, {0.07, 0.13, 0.16, 0.16, 0.16, 0.16, 0.16}, 6.5, true);

  for (const std::optional<TReportSection>* section : {&source.fit, &source.transportFit}) {
    if (!*section) continue;
    const TReportSection& fit = **section;
    flow.NewPage();
    AddHeading(flow, &writer, fit.heading);
    for (const QString& line : fit.lines) AddText(flow, &writer, line, ReportFont(10));
    for (const auto& [title, table] : fit.smallTables) {
      if (table.empty()) continue;
      flow.Space(3 * kDotsPerPoint);
      AddText(flow, &writer, title, ReportFont(10, true));
      // As narrow as its content needs: a name and numbers of a few digits per column.
      const std::vector<qreal> fractions(table.front().size(), std::min(0.2, 1.0 / table.front().size()));
      AddTable(flow, &writer, table, fractions, 9);
    }
    for (const TReportChart& chart : fit.charts) AddChart(flow, &writer, chart);
    if (!fit.table.empty()) {
      const std::vector<qreal> fractions(fit.table.front().size(),
                                         1.0 / std::max<std::size_t>(1, fit.table.front().size()));
      AddTable(flow, &writer, fit.table, fractions, 7);
    }
  }

  QPainter painter(&writer);
  flow.Paint(writer, painter);
  painter.end();
  MapRadicalsToIdeographs(bytes);
  return bytes;
}

std::optional<std::string> SaveLabReport(const TLabReportSource& source, const std::string& fileName) {
  const auto cannotSave = [&fileName](const QString& reason) {
    return QCoreApplication::translate("pnj::LabReport", "レポートを保存できませんでした: %1")
        .arg(reason)
        .toStdString();
  };
  // Checked before the work of rendering: a target that cannot be written is told at once.
  int reason = 0;
  const std::optional<TSafeReplacement> replacement = TSafeReplacement::Prepare(fileName, &reason);
  if (!replacement && reason != 0 && reason != ENOENT)
    return cannotSave(DisplayText(MakeFileError(TErrorCode::FileOpenFailed, fileName, reason)));
  if (!replacement)
    return cannotSave(
        QCoreApplication::translate("pnj::LabReport", "「%1」に書き込めません").arg(Q(fileName)));
  const QByteArray bytes = RenderLabReport(source);
  if (bytes.isEmpty())
    return cannotSave(QCoreApplication::translate("pnj::LabReport", "PDF を作れませんでした"));
  if (const std::optional<TError> error =
          replacement->Replace(std::string_view(bytes.constData(), bytes.size())))
    return cannotSave(DisplayText(*error));
  return std::nullopt;
}

}  // namespace pnj
