#include "ui/pages/measurement_page.h"

#include "ui/charts/chart_zoom.h"
#include "ui/pages/window_placement.h"

#include <QtCharts/QChart>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QScreen>
#include <QtWidgets/QTabBar>

#include <algorithm>
#include <cmath>

#include "app/lab_commands.h"
#include "app/slope_commands.h"
#include "lab/data_table.h"
#include "ui/pages/page_chart.h"
#include "ui/pages/page_tools.h"
#include "ui/texts/display_text.h"
#include "ui/texts/fit_text.h"

namespace pnj {
namespace {

void AttachToAxes(QChart* chart, QAbstractSeries* series, QValueAxis* bottom, QValueAxis* left) {
  chart->addSeries(series);
  series->attachAxis(bottom);
  series->attachAxis(left);
}

}  // namespace

TMeasurementPage::TMeasurementPage(QTabWidget* pages, QWidget* after, TWorkspace& workspace,
                                   IUserDialogs& dialogs, std::function<TInputTexts()> input)
    : workspace_(workspace), dialogs_(dialogs), input_(std::move(input)) {
  page = new QWidget();
  page->setObjectName("MeasurementPage");
  pages->insertTab(pages->indexOf(after) + 1, page,
                   QCoreApplication::translate("pnj::TMeasurementPage", "測定とフィット"));
  // Seven tabs no longer fit: the tab bar's scroll arrows appear, and Tab must not stop on them (the
  // tab bar itself moves between pages with the arrow keys).
  for (QToolButton* arrow : pages->tabBar()->findChildren<QToolButton*>()) arrow->setFocusPolicy(Qt::NoFocus);

  bottomAxis = new QValueAxis();
  bottomAxis->setTitleText(QCoreApplication::translate("pnj::TMeasurementPage", "1000/T [1/K]"));
  leftAxis = new QValueAxis();
  leftAxis->setTitleText(QCoreApplication::translate("pnj::TMeasurementPage", "log10 n [cm^-3]"));
  QChart* chart = MakePageChart(bottomAxis, leftAxis);
  chartView = MakePageChartView(chart, page);
  // Under the tool row, which the window adds.
  chartView->setGeometry(0, kToolRowHeight, 330, 262 - kToolRowHeight);
  chartView->setWindowTitle(pages->tabText(pages->indexOf(page)));  // names its picture
  measuredPoints = new QScatterSeries();
  measuredPoints->setMarkerSize(6);
  measuredPoints->setColor(Qt::black);
  // The theme's white border would erase the fitted line under each point.
  measuredPoints->setBorderColor(Qt::transparent);
  fittedCurve = new QLineSeries();
  fittedCurve->setPen(QPen(QColor(200, 30, 30), 2));
  AttachToAxes(chart, fittedCurve, bottomAxis, leftAxis);
  AttachToAxes(chart, measuredPoints, bottomAxis, leftAxis);

  auto* residualBottom = new QValueAxis();
  auto* residualLeft = new QValueAxis();
  residualLeft->setTitleText(QCoreApplication::translate("pnj::TMeasurementPage", "残差 ln"));
  residualLeft->setLabelFormat("%.1f");
  residualLeft->setTickCount(3);
  QChart* residualChart = MakePageChart(residualBottom, residualLeft);
  residualView = MakePageChartView(residualChart, page);
  residualView->setGeometry(0, 262, 330, 116);
  // Round ticks without spare decimals ("0, 10, 20", not "0.1, 13.1, 26.2").
  for (QChartView* view : {chartView, residualView}) TChartZoom::Attach(view, TTickFitting::Always);
  residualPoints = new QScatterSeries();
  residualPoints->setMarkerSize(5);
  residualPoints->setColor(QColor(200, 30, 30));
  residualPoints->setBorderColor(Qt::transparent);
  AttachToAxes(residualChart, residualPoints, residualBottom, residualLeft);
  QObject::connect(bottomAxis, &QValueAxis::rangeChanged, residualBottom,
                   [residualBottom](qreal low, qreal high) { residualBottom->setRange(low, high); });

  openAction = new QAction(QCoreApplication::translate("pnj::TMeasurementPage", "測定データを開く…"), page);
  openButton = new QToolButton(page);
  openButton->setDefaultAction(openAction);
  openButton->setGeometry(MeasuredDataPlace(*openButton));
  saveImageAction =
      new QAction(QCoreApplication::translate("pnj::TMeasurementPage", "画像として保存…"), page);
  int y = kToolRowHeight + 2;
  const char* names[kFitParameterCount] = {"ΔEd1", "Nd1", "ΔEa1", "Na1", "r_H"};
  for (int k = 0; k < kFitParameterCount; ++k) {
    freeBoxes[k] = new QCheckBox(QString::fromUtf8(names[k]), page);
    freeBoxes[k]->setGeometry(336 + (k % 3) * 58, y + (k / 3) * 20, 58, 20);
  }
  freeBoxes[0]->setChecked(true);
  freeBoxes[1]->setChecked(true);
  freeBoxes[3]->setChecked(true);
  y += 42;
  fitButton = new QPushButton(QCoreApplication::translate("pnj::TMeasurementPage", "フィット"), page);
  fitButton->setGeometry(336, y, 82, 22);
  keepButton = new QPushButton(QCoreApplication::translate("pnj::TMeasurementPage", "計算として保持"), page);
  keepButton->setGeometry(422, y, 84, 22);
  keepButton->setEnabled(false);
  y += 26;
  fitLabel = new QLabel(page);
  fitLabel->setGeometry(336, y, 172, 176);
  fitLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  fitLabel->setWordWrap(true);
  QFont small = fitLabel->font();
  if (small.pointSizeF() > 0) {
    small.setPointSizeF(small.pointSizeF() * 0.85);
  } else {
    small.setPixelSize(std::max(8, small.pixelSize() * 85 / 100));
  }
  fitLabel->setFont(small);
  y += 178;
  auto* slopeCaption = new QLabel(QCoreApplication::translate("pnj::TMeasurementPage", "傾き 1000/T:"), page);
  slopeCaption->setGeometry(336, y, 80, 20);
  slopeFromEdit = new QLineEdit(page);
  slopeFromEdit->setGeometry(418, y, 42, 20);
  slopeToEdit = new QLineEdit(page);
  slopeToEdit->setGeometry(464, y, 42, 20);
  slopeButton = new QPushButton(QCoreApplication::translate("pnj::TMeasurementPage", "求める"), page);
  slopeButton->setGeometry(336, y + 22, 60, 20);
  // "輸送フィット" opens by itself when transport data are read; this brings it back once closed.
  transportButton =
      new QPushButton(QCoreApplication::translate("pnj::TMeasurementPage", "輸送フィットを表示"), page);
  transportButton->setGeometry(400, y + 22, 106, 20);
  transportButton->setEnabled(false);
  transportButton->setToolTip(
      QCoreApplication::translate("pnj::TMeasurementPage", "抵抗率とホール係数の測定データを開くと使えます"));
  QObject::connect(transportButton, &QPushButton::clicked, page, [this] { ShowTransportFit(); });
  slopeLabel = new QLabel(page);
  slopeLabel->setGeometry(336, y + 44, 172, 64);
  slopeLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  slopeLabel->setWordWrap(true);
  slopeLabel->setFont(small);

  QObject::connect(openAction, &QAction::triggered, page, [this] { OpenMeasuredData(); });
  QObject::connect(fitButton, &QPushButton::clicked, page, [this] { Fit(); });
  QObject::connect(keepButton, &QPushButton::clicked, page, [this] { KeepFit(); });
  QObject::connect(slopeButton, &QPushButton::clicked, page, [this] { Slope(); });
  // A hundred kept curves cost tens of milliseconds to lay again: a page not on screen waits until it is.
  subscription_ = workspace_.Subscribe([this, pages](TWorkspaceChange change) {
    if (change == TWorkspaceChange::Transport && workspace_.Transport()) {
      ShowTransportFit();
    } else if (change == TWorkspaceChange::Fit || change == TWorkspaceChange::Model) {
      ShowFit();  // a new model makes the fit on show out of date
    } else if (change == TWorkspaceChange::Measured ||
               (change == TWorkspaceChange::Calculations && pages->currentWidget() == page)) {
      Sync();
    } else if (change == TWorkspaceChange::Calculations) {
      stale_ = true;
    }
  });
  QObject::connect(pages, &QTabWidget::currentChanged, page, [this, pages] {
    if (stale_ && pages->currentWidget() == page) Sync();
  });
  Sync();
}

TMeasurementPage::~TMeasurementPage() {
  workspace_.Unsubscribe(subscription_);
}

void TMeasurementPage::OpenMeasuredData() {
  const std::optional<TMeasuredDataChoice> choice = dialogs_.AskMeasuredData();
  if (!choice) return;
  if (choice->transport) {
    // Read again, the same data change nothing in the workspace: the window is shown here too.
    if (OpenTransportData(*choice, dialogs_, workspace_)) ShowTransportFit();
    return;
  }
  const TRunReport report = ImportMeasuredDataCommand(workspace_, choice->fileName, choice->columns,
                                                      choice->quantity, choice->hallFactor, choice->units);
  if (report.dataError) {
    dialogs_.ShowError(choice->fileName + ": " + DataErrorMessage(*report.dataError));
  } else if (report.error) {
    const QString cannotRead =
        QCoreApplication::translate("pnj::TMeasurementPage", "測定データを読めません: %1")
            .arg(QString::fromStdString(choice->fileName));
    dialogs_.ShowError(DataFileErrorText(*report.error, cannotRead).toStdString());
  }
}

void TMeasurementPage::ShowTransportFit() {
  const bool made = transport_ != nullptr;
  if (!made) transport_ = std::make_unique<TTransportFitWindow>(page->window(), workspace_, input_);
  QWidget* window = transport_->window;
  // Beside the main window and wholly on its screen, the first time and whenever it was closed.
  if (!made || !window->isVisible()) {
    QWidget* main = page->window();
    const QScreen* screen = main->screen();
    const QSize size = window->size().expandedTo(window->sizeHint());
    if (screen != nullptr)
      window->setGeometry(PlaceBeside(main->frameGeometry(), size, screen->availableGeometry()));
  }
  window->show();
  window->raise();
  transportButton->setEnabled(true);
  transportButton->setToolTip({});
}

void TMeasurementPage::Fit() {
  std::array<bool, kFitParameterCount> free{};
  for (int k = 0; k < kFitParameterCount; ++k) free[k] = freeBoxes[k]->isChecked();
  if (FitCommand(workspace_, input_(), free).error)
    fitLabel->setText(QCoreApplication::translate("pnj::TMeasurementPage", "入力が数値ではありません"));
}

void TMeasurementPage::KeepFit() {
  KeepFitCommand(workspace_);
}

void TMeasurementPage::Slope() {
  const std::optional<TMeasuredData>& data = workspace_.Measured();
  if (!data) return;
  const std::optional<double> from = ParseDataNumber(slopeFromEdit->text().toStdString());
  const std::optional<double> to = ParseDataNumber(slopeToEdit->text().toStdString());
  if (!from || !to || !(*from > 0) || !(*to > 0)) {
    slopeLabel->setText(
        QCoreApplication::translate("pnj::TMeasurementPage", "1000/T の範囲を 2 つの正の数で入れてください"));
    return;
  }
  const TRunReport report = ActivationSlopeCommand(workspace_, input_(), 1000 / *from, 1000 / *to);
  if (report.error) {
    slopeLabel->setText(QCoreApplication::translate("pnj::TMeasurementPage", "入力が数値ではありません"));
    return;
  }
  const TSlopeResult& slope = *report.slope;
  if (slope.status != TSlopeStatus::Fitted) {
    slopeLabel->setText(
        QCoreApplication::translate("pnj::TMeasurementPage", "範囲の点が 3 点未満です (%1 点)")
            .arg(slope.points));
    return;
  }
  QString text =
      QCoreApplication::translate("pnj::TMeasurementPage", "E_A = %1 ± %2 meV (%3 点)")
          .arg(SignificantText(slope.activationEnergy * 1e3, 4), SignificantText(slope.uncertainty * 1e3, 2))
          .arg(slope.points) +
      "\n";
  text += QString::fromStdString(SlopeMeaning(slope.regime, data->carrier));
  slopeLabel->setText(text);
}

void TMeasurementPage::ShowFit() {
  const std::optional<TMeasuredData>& data = workspace_.Measured();
  const std::optional<TWorkspaceFit>& fit = workspace_.Fit();
  keepButton->setEnabled(fit && fit->fitted);
  fittedCurve->clear();
  residualPoints->clear();
  if (!fit || !data) {
    fitLabel->clear();
    return;
  }
  const TFitText words = FitText(fit->result, *data);
  QString text = FitModelLines(fit->model, workspace_.Model()).join("\n") + "\n";
  if (fit->result.status == TFitStatus::Fitted) {
    for (const QString& line : words.lines) text += line + "\n";
    if (!words.correlationRows.isEmpty()) {
      text += QCoreApplication::translate("pnj::TMeasurementPage", "相関:") + "\n";
      for (const QString& row : words.correlationRows) text += row + "\n";
    }
  } else {
    text += words.lines.join("\n");
  }
  fitLabel->setText(text);
  if (!fit->fitted) return;
  QList<QPointF> curve;
  const bool electrons = data->carrier == TMeasuredCarrier::Electrons;
  for (const TResultRow& row : fit->fitted->rows) {
    const double value = electrons ? row.electrons : row.holes;
    if (value > 0) curve.append({row.x, std::log10(value)});
  }
  fittedCurve->replace(curve);
  QList<QPointF> residuals;
  double largest = 0.05;
  const TFitResult& result = fit->result;
  for (std::size_t i = 0; i < result.residuals.size(); ++i) {
    residuals.append({1000 / data->points[result.usedPoints[i]].temperature, result.residuals[i]});
    largest = std::max(largest, std::fabs(result.residuals[i]));
  }
  residualPoints->replace(residuals);
  qobject_cast<QValueAxis*>(residualView->chart()->axes(Qt::Vertical).front())
      ->setRange(-1.1 * largest, 1.1 * largest);
}

void TMeasurementPage::Sync() {
  stale_ = false;
  QChart* chart = chartView->chart();
  for (QLineSeries* series : errorBars) {
    chart->removeSeries(series);
    delete series;
  }
  errorBars.clear();
  for (QLineSeries* series : keptCurves) {
    chart->removeSeries(series);
    delete series;
  }
  keptCurves.clear();
  const std::optional<TMeasuredData>& data = workspace_.Measured();
  const bool electrons = !data || data->carrier == TMeasuredCarrier::Electrons;
  leftAxis->setTitleText(electrons ? QCoreApplication::translate("pnj::TMeasurementPage", "log10 n [cm^-3]")
                                   : QCoreApplication::translate("pnj::TMeasurementPage", "log10 p [cm^-3]"));
  double xLow = 0, xHigh = 100, yLow = 0, yHigh = 20;
  bool any = false;
  QList<QPointF> points;
  if (data) {
    for (const TMeasuredPoint& p : data->points) {
      const double x = 1000 / p.temperature, y = std::log10(p.density);
      points.append({x, y});
      if (!any) {
        xLow = xHigh = x;
        yLow = yHigh = y;
        any = true;
      }
      xLow = std::min(xLow, x);
      xHigh = std::max(xHigh, x);
      yLow = std::min(yLow, y);
      yHigh = std::max(yHigh, y);
      if (p.uncertainty > 0) {
        // The error bar of ±σ, drawn on the log axis.
        auto* bar = new QLineSeries();
        bar->setPen(QPen(Qt::black, 1));
        bar->append(x, std::log10(std::max(p.density - p.uncertainty, p.density * 1e-3)));
        bar->append(x, std::log10(p.density + p.uncertainty));
        AttachToAxes(chart, bar, bottomAxis, leftAxis);
        errorBars.push_back(bar);
      }
    }
  }
  measuredPoints->replace(points);
  for (const TKeptCalculation& kept : workspace_.Calculations()) {
    auto* curve = new QLineSeries();
    curve->setPen(QPen(QColor(90, 110, 200), 1, Qt::DashLine));
    QList<QPointF> line;
    for (const TResultRow& row : kept.calculation.rows) {
      const double value = electrons ? row.electrons : row.holes;
      if (value > 0 && (!any || (row.x >= xLow * 0.8 && row.x <= xHigh * 1.2)))
        line.append({row.x, std::log10(value)});
    }
    curve->replace(line);
    AttachToAxes(chart, curve, bottomAxis, leftAxis);
    keptCurves.push_back(curve);
  }
  const double xMargin = std::max(0.05 * (xHigh - xLow), 0.5);
  bottomAxis->setRange(std::max(0.0, xLow - xMargin), xHigh + xMargin);
  leftAxis->setRange(std::floor(yLow - 0.3), std::ceil(yHigh + 0.3));
  fitButton->setEnabled(data.has_value());
  slopeButton->setEnabled(data.has_value());
  ShowFit();
}

}  // namespace pnj
