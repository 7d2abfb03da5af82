#include "ui/pages/transport_fit_window.h"

#include "ui/charts/chart_zoom.h"

#include <QtCharts/QChart>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/lab_commands.h"
#include "app/slope_commands.h"
#include "core/transport.h"
#include "lab/data_table.h"
#include "ui/pages/page_chart.h"
#include "ui/texts/display_text.h"
#include "ui/texts/fit_text.h"
#include "ui/texts/transport_fit_text.h"

namespace pnj {
namespace {

TChartFrame* MakeView(QWidget* parent, const QString& bottom, const QString& left, QScatterSeries* points,
                      QLineSeries* curve) {
  auto* x = new QValueAxis();
  x->setTitleText(bottom);
  auto* y = new QValueAxis();
  y->setTitleText(left);
  QChart* chart = MakePageChart(x, y);
  points->setMarkerSize(6);
  points->setColor(Qt::black);
  // The theme's white border would erase the curve under each point.
  points->setBorderColor(Qt::transparent);
  curve->setPen(QPen(QColor(200, 30, 30), 2));
  for (QXYSeries* series : {static_cast<QXYSeries*>(curve), static_cast<QXYSeries*>(points)}) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
  }
  // The window's own charts offer no menu: the main window's pages draw the same data.
  auto* view = new TChartFrame(chart, parent);
  view->setMinimumSize(330, 220);
  // Round ticks without spare decimals however the points fall ("10000000", not "10000000.0").
  TChartZoom::Attach(view, TTickFitting::Always);
  return view;
}

// Both axes around the points and the curve's part inside the points' T range, with a margin.
void FitAxes(QChartView* view, const QList<QPointF>& points, const QList<QPointF>& curve) {
  if (points.isEmpty()) return;
  double x0 = points[0].x(), x1 = x0, y0 = points[0].y(), y1 = y0;
  for (const QPointF& p : points) {
    x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x()), y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
  }
  for (const QPointF& p : curve)
    if (p.x() >= x0 && p.x() <= x1) y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
  const double dx = std::max(x1 - x0, 1.0) * 0.05, dy = std::max(y1 - y0, 1e-9) * 0.08;
  const auto axes = view->chart()->axes();
  for (int k = 0; k < 2; ++k) {
    auto* axis = static_cast<QValueAxis*>(axes[k]);
    k == 0 ? axis->setRange(x0 - dx, x1 + dx) : axis->setRange(y0 - dy, y1 + dy);
    axis->applyNiceNumbers();  // ticks at round values
  }
}

}  // namespace

TTransportFitWindow::TTransportFitWindow(QWidget* parent, TWorkspace& workspace,
                                         std::function<TInputTexts()> input)
    : workspace_(workspace), input_(std::move(input)) {
  window = new QWidget(parent, Qt::Tool);
  window->setObjectName("TransportFitWindow");
  window->setWindowTitle(QCoreApplication::translate("pnj::TTransportFitWindow", "輸送フィット"));
  auto* layout = new QHBoxLayout(window);
  auto* charts = new QVBoxLayout();
  measuredResistivity = new QScatterSeries();
  fittedResistivity = new QLineSeries();
  resistivityView = MakeView(window, QCoreApplication::translate("pnj::TTransportFitWindow", "T [K]"),
                             QCoreApplication::translate("pnj::TTransportFitWindow", "log10 ρ [Ω cm]"),
                             measuredResistivity, fittedResistivity);
  measuredHall = new QScatterSeries();
  fittedHall = new QLineSeries();
  hallView = MakeView(window, QCoreApplication::translate("pnj::TTransportFitWindow", "T [K]"),
                      QCoreApplication::translate("pnj::TTransportFitWindow", "R_H [cm^3/C]"), measuredHall,
                      fittedHall);
  charts->addWidget(resistivityView);
  charts->addWidget(hallView);
  layout->addLayout(charts);

  auto* side = new QVBoxLayout();
  auto* boxes = new QGridLayout();
  for (int k = 0; k < kTransportParameterCount; ++k) {
    freeBoxes[k] =
        new QCheckBox(QString::fromUtf8(TransportParameterName(static_cast<TTransportParameter>(k))), window);
    boxes->addWidget(freeBoxes[k], k / 2, k % 2);
  }
  // The lab's usual question: the doping, the gap and the two mobilities.
  for (TTransportParameter p : {TTransportParameter::AcceptorDensity, TTransportParameter::BandGap,
                                TTransportParameter::ElectronMobility, TTransportParameter::HoleMobility})
    freeBoxes[static_cast<int>(p)]->setChecked(true);
  side->addLayout(boxes);
  auto* buttons = new QHBoxLayout();
  fitButton = new QPushButton(QCoreApplication::translate("pnj::TTransportFitWindow", "フィット"), window);
  keepButton =
      new QPushButton(QCoreApplication::translate("pnj::TTransportFitWindow", "計算として保持"), window);
  buttons->addWidget(fitButton);
  buttons->addWidget(keepButton);
  side->addLayout(buttons);
  fitLabel = new QLabel(window);
  fitLabel->setWordWrap(true);
  fitLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  fitLabel->setMinimumWidth(220);
  side->addWidget(fitLabel, 1);
  auto* range = new QHBoxLayout();
  slopeCaption = new QLabel(QCoreApplication::translate("pnj::TTransportFitWindow", "傾き T [K]:"), window);
  range->addWidget(slopeCaption);
  slopeFromEdit = new QLineEdit(window);
  slopeToEdit = new QLineEdit(window);
  slopeButton = new QPushButton(QCoreApplication::translate("pnj::TTransportFitWindow", "求める"), window);
  for (QWidget* widget : {static_cast<QWidget*>(slopeFromEdit), static_cast<QWidget*>(slopeToEdit),
                          static_cast<QWidget*>(slopeButton)})
    range->addWidget(widget);
  side->addLayout(range);
  slopeLabel = new QLabel(window);
  slopeLabel->setWordWrap(true);
  slopeLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  slopeLabel->setMinimumWidth(220);
  side->addWidget(slopeLabel, 1);
  layout->addLayout(side);
  QObject::connect(fitButton, &QPushButton::clicked, window, [this] { Fit(); });
  QObject::connect(keepButton, &QPushButton::clicked, window, [this] { KeepFit(); });
  QObject::connect(slopeButton, &QPushButton::clicked, window, [this] { Slope(); });
  subscription_ = workspace_.Subscribe([this](TWorkspaceChange change) {
    if (change == TWorkspaceChange::Transport) slopeLabel->clear();  // it spoke of other data
    if (change == TWorkspaceChange::Transport || change == TWorkspaceChange::TransportFit ||
        change == TWorkspaceChange::Model)
      Sync();
  });
  Sync();
}

TTransportFitWindow::~TTransportFitWindow() {
  workspace_.Unsubscribe(subscription_);
  delete window;
}

const TTransportFitResult* TTransportFitWindow::LastFit() const {
  return workspace_.TransportFit() ? &workspace_.TransportFit()->result : nullptr;
}

void TTransportFitWindow::Fit() {
  std::array<bool, kTransportParameterCount> free{};
  for (int k = 0; k < kTransportParameterCount; ++k) free[k] = freeBoxes[k]->isChecked();
  if (TransportFitCommand(workspace_, input_(), free).error)
    fitLabel->setText(QCoreApplication::translate("pnj::TTransportFitWindow", "入力が数値ではありません"));
}

void TTransportFitWindow::KeepFit() {
  KeepTransportFitCommand(workspace_);
}

void TTransportFitWindow::Slope() {
  const std::optional<TTransportData>& data = workspace_.Transport();
  if (!data) return;
  const std::optional<double> from = ParseDataNumber(slopeFromEdit->text().toStdString());
  const std::optional<double> to = ParseDataNumber(slopeToEdit->text().toStdString());
  if (!from || !to || !(*from > 0) || !(*to > 0)) {
    slopeLabel->setText(QCoreApplication::translate("pnj::TTransportFitWindow",
                                                    "温度の範囲を 2 つの正の数 (K) で入れてください"));
    return;
  }
  const TRunReport report = ConductivitySlopeCommand(workspace_, input_(), *from, *to);
  if (report.error) {
    slopeLabel->setText(QCoreApplication::translate("pnj::TTransportFitWindow", "入力が数値ではありません"));
    return;
  }
  slopeLabel->setText(ConductivitySlopeText(*report.conductivitySlope));
}

void TTransportFitWindow::Sync() {
  const std::optional<TTransportData>& data = workspace_.Transport();
  const std::optional<TWorkspaceTransportFit>& fit = workspace_.TransportFit();
  fitButton->setEnabled(data.has_value());
  slopeButton->setEnabled(data.has_value());
  keepButton->setEnabled(fit && fit->fitted);
  if (fit) {
    // The fitted model, kept as the window's, is the fit's own: not a change.
    const TModel& current = workspace_.Model() == fit->result.fittedModel ? fit->model : workspace_.Model();
    fitLabel->setText(FitModelLines(fit->model, current).join("\n") + "\n" +
                      TransportFitText(fit->result, fit->fitted));
  } else if (data) {
    fitLabel->setText(TransportDataText(*data));
  } else {
    fitLabel->clear();
  }
  Draw();
}

void TTransportFitWindow::Draw() {
  QList<QPointF> rho, hall, rhoCurve, hallCurve;
  if (const std::optional<TTransportData>& data = workspace_.Transport()) {
    for (const TTransportPoint& p : data->points) {
      if (p.hasResistivity) rho.append({p.temperature, std::log10(p.resistivity)});
      if (p.hasHall) hall.append({p.temperature, p.hallCoefficient});
    }
  }
  const std::optional<TWorkspaceTransportFit>& fit = workspace_.TransportFit();
  if (fit && fit->fitted) {
    const TCalculation& fitted = *fit->fitted;
    const std::vector<TTransport> rows = ComputeTransport(fitted);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const double t = fitted.rows[i].temperature;
      if (std::isfinite(rows[i].resistivity) && rows[i].resistivity > 0)
        rhoCurve.append({t, std::log10(rows[i].resistivity)});
      if (std::isfinite(rows[i].hallCoefficient)) hallCurve.append({t, rows[i].hallCoefficient});
    }
  }
  measuredResistivity->replace(rho);
  measuredHall->replace(hall);
  fittedResistivity->replace(rhoCurve);
  fittedHall->replace(hallCurve);
  FitAxes(resistivityView, rho, rhoCurve);
  FitAxes(hallView, hall, hallCurve);
}

bool OpenTransportData(const TMeasuredDataChoice& choice, IUserDialogs& dialogs, TWorkspace& workspace) {
  const TRunReport report =
      ImportTransportDataCommand(workspace, choice.fileName, *choice.transport, choice.transportRead);
  if (report.dataError) {
    dialogs.ShowError(choice.fileName + ": " + DataErrorMessage(*report.dataError));
  } else if (report.error) {
    const QString cannotRead =
        QCoreApplication::translate("pnj::TTransportFitWindow", "測定データを読めません: %1")
            .arg(QString::fromStdString(choice.fileName));
    dialogs.ShowError(DataFileErrorText(*report.error, cannotRead).toStdString());
  }
  return !report.error;
}

}  // namespace pnj
