#include "ui/pages/transport_fit_window.h"

#include <QtCharts/QChart>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/transport.h"

namespace pnj {
namespace {

// The lab's own texts come in both languages: the English ones when the window is English.
bool English() {
  return QCoreApplication::translate("pnj::TTransportFitWindow", "輸送フィット") !=
         QString::fromUtf8("輸送フィット");
}

QChartView* MakeView(QWidget* parent, const QString& bottom, const QString& left, QScatterSeries* points,
                     QLineSeries* curve) {
  auto* chart = new QChart();
  chart->legend()->hide();
  chart->setMargins(QMargins(2, 2, 2, 2));
  auto* x = new QValueAxis();
  x->setTitleText(bottom);
  auto* y = new QValueAxis();
  y->setTitleText(left);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  points->setMarkerSize(6);
  points->setColor(Qt::black);
  curve->setPen(QPen(QColor(200, 30, 30), 2));
  for (QXYSeries* series : {static_cast<QXYSeries*>(curve), static_cast<QXYSeries*>(points)}) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
  }
  auto* view = new QChartView(chart, parent);
  view->setMinimumSize(330, 220);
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

QString Value(double value) {
  return QString::number(value, 'g', 5);
}

}  // namespace

TTransportFitWindow::TTransportFitWindow(QWidget* parent, std::function<TParsedInput()> input,
                                         std::function<TModel()> model)
    : input_(std::move(input)), model_(std::move(model)) {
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
  fitButton = new QPushButton(QCoreApplication::translate("pnj::TTransportFitWindow", "フィット"), window);
  side->addWidget(fitButton);
  fitLabel = new QLabel(window);
  fitLabel->setWordWrap(true);
  fitLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  fitLabel->setMinimumWidth(220);
  side->addWidget(fitLabel, 1);
  layout->addLayout(side);
  QObject::connect(fitButton, &QPushButton::clicked, window, [this] { Fit(); });
}

TTransportFitWindow::~TTransportFitWindow() {
  delete window;
}

void TTransportFitWindow::SetData(TTransportData data) {
  data_ = std::move(data);
  fit_.reset();
  fitted_.reset();
  int rho = 0, hall = 0;
  for (const TTransportPoint& p : data_->points) rho += p.hasResistivity, hall += p.hasHall;
  fitLabel->setText(QCoreApplication::translate("pnj::TTransportFitWindow", "%1: ρ %2 点、R_H %3 点")
                        .arg(QString::fromStdString(data_->source))
                        .arg(rho)
                        .arg(hall));
  Draw();
}

void TTransportFitWindow::Fit() {
  if (!data_) return;
  const TParsedInput parsed = input_();
  if (parsed.error) {
    fitLabel->setText(QCoreApplication::translate("pnj::TTransportFitWindow", "入力が数値ではありません"));
    return;
  }
  TTransportFitRequest request{parsed.input, model_(), {}};
  for (int k = 0; k < kTransportParameterCount; ++k) request.free[k] = freeBoxes[k]->isChecked();
  fit_ = FitTransportData(*data_, request);
  fitted_.reset();
  QString text;
  if (fit_->status == TTransportFitStatus::Fitted) {
    fitted_ = Calculate(fit_->fitted, fit_->fittedModel);
    for (std::size_t j = 0; j < fit_->parameters.size(); ++j)
      text += QString::fromUtf8(TransportParameterName(fit_->parameters[j])) + " = " +
              Value(fit_->values[j]) + " ± " + QString::number(fit_->uncertainties[j], 'g', 2) + " " +
              QString::fromUtf8(TransportParameterUnit(fit_->parameters[j])) + "\n";
    text += QCoreApplication::translate("pnj::TTransportFitWindow", "χ²/dof = %1 (%2)")
                .arg(QString::number(ReducedChiSquared(*fit_), 'g', 4))
                .arg(fit_->degreesOfFreedom);
    if (const std::optional<double> t = HallSignReversal(*fitted_))
      text += "\n" + QCoreApplication::translate("pnj::TTransportFitWindow", "R_H の符号反転: %1 K (%2 °C)")
                         .arg(*t, 0, 'f', 1)
                         .arg(*t - kCelsiusZero, 0, 'f', 1);
  } else if (fit_->status == TTransportFitStatus::Undetermined) {
    text = QCoreApplication::translate("pnj::TTransportFitWindow", "決まりません: %1")
               .arg(QString::fromStdString(English() ? TransportFitHintEnglish(*fit_)
                                                     : TransportFitHint(*fit_)));
  } else {
    text = QCoreApplication::translate("pnj::TTransportFitWindow", "フィットできません");
  }
  fitLabel->setText(text);
  Draw();
}

void TTransportFitWindow::Draw() {
  QList<QPointF> rho, hall, rhoCurve, hallCurve;
  if (data_) {
    for (const TTransportPoint& p : data_->points) {
      if (p.hasResistivity) rho.append({p.temperature, std::log10(p.resistivity)});
      if (p.hasHall) hall.append({p.temperature, p.hallCoefficient});
    }
  }
  if (fitted_) {
    const std::vector<TTransport> rows = ComputeTransport(*fitted_);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const double t = fitted_->rows[i].temperature;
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
  if (changed && data_) changed(*data_, fitted_);
}

bool OpenTransportData(const TMeasuredDataChoice& choice, IUserDialogs& dialogs,
                       TTransportFitWindow& window) {
  QFile file(QString::fromStdString(choice.fileName));
  if (!file.open(QIODevice::ReadOnly)) {
    dialogs.ShowError(QCoreApplication::translate("pnj::TTransportFitWindow", "測定データを読めません: %1")
                          .arg(file.fileName())
                          .toStdString());
    return false;
  }
  const QByteArray bytes = file.read(static_cast<qint64>(kMaxDataFileBytes) + 1);
  TTransportDataResult read = ReadTransportData(std::string_view(bytes.constData(), bytes.size()),
                                                *choice.transport, choice.transportRead);
  if (!read.data) {
    dialogs.ShowError(choice.fileName + ": " +
                      (English() ? DataErrorMessageEnglish(read.error) : DataErrorMessage(read.error)));
    return false;
  }
  read.data->source = QFileInfo(file).fileName().toStdString();
  window.SetData(std::move(*read.data));
  window.window->show();
  window.window->raise();
  return true;
}

}  // namespace pnj
