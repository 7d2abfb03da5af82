#include "ui/form1.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>

#include <optional>

#include "core/number_text.h"
#include "results/results_file.h"
#include "ui/application.h"
#include "ui/chart_image.h"
#include "ui/messages.h"

namespace pnj {
namespace {

constexpr int kWindowLeft = 186;
constexpr int kWindowTop = 146;
constexpr int kOuterWidth = 780;
constexpr int kOuterHeight = 480;

// Labels size themselves to their text: the sizes given are those of the original font, and a
// wider or taller text in ours grows the label instead of being cut.
QLabel* MakeLabel(QWidget* parent, const char* caption, int left, int top, int width, int height) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  const QSize text = label->sizeHint();
  label->setGeometry(left, top, std::max(width, text.width()), std::max(height, text.height()));
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* text, int left, int top) {
  auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
  edit->setGeometry(left, top, 73, 20);
  return edit;
}

TButton* MakeButton(QWidget* parent, const char* caption, int top) {
  auto* button = new TButton(QString::fromUtf8(caption), parent);
  button->setGeometry(32, top, 121, 41);
  return button;
}

QWidget* MakePage(QTabWidget* pages, const char* caption) {
  auto* page = new QWidget();
  pages->addTab(page, QString::fromUtf8(caption));
  return page;
}

TAxisSettings LinearAxis(const char* title, double increment) {
  TAxisSettings settings;
  settings.increment = increment;
  settings.title = QString::fromUtf8(title);
  return settings;
}

TAxisSettings LogarithmicAxis(const char* title) {
  TAxisSettings settings;
  settings.scale = TAxisScale::Logarithmic;
  settings.title = QString::fromUtf8(title);
  return settings;
}

}  // namespace

QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                    QStringLiteral("IPAPGothic"), QStringLiteral("Droid Sans Fallback"),
                    QStringLiteral("sans-serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  return font;
}

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(false);
  setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const auto modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (enter && modifiers == Qt::NoModifier) {
    click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

TForm1::TForm1(IUserDialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("Form1"));
  setWindowIcon(ApplicationIcon());
  setFont(WindowFont());

  Label1 = MakeLabel(this, "pn接合半導体の温度依存性", 80, 16, 144, 12);
  Ed1 = MakeLabel(this, "ΔEd1=Ec-Ed1=", 0, 56, 81, 12);
  Edit1 = MakeEdit(this, "39", 88, 48);
  meV = MakeLabel(this, "[meV]", 176, 56, 31, 12);
  Nd1 = MakeLabel(this, "Nd1=", 56, 96, 26, 12);
  Edit2 = MakeEdit(this, "1e16", 88, 88);
  Label2 = MakeLabel(this, "[cm^-3]", 168, 96, 40, 12);
  Ea1 = MakeLabel(this, "ΔEa1=Ea1-Ev=", 0, 128, 81, 12);
  Edit3 = MakeEdit(this, "45", 88, 120);
  Label3 = MakeLabel(this, "[meV]", 176, 128, 31, 12);
  Na1 = MakeLabel(this, "Na1=", 56, 160, 26, 12);
  Edit4 = MakeEdit(this, "1e11", 88, 152);
  Label4 = MakeLabel(this, "[cm^-3]", 168, 160, 40, 12);
  Button1 = MakeButton(this, "計算", 192);
  Button2 = MakeButton(this, "閉じる", 240);
  Button3 = MakeButton(this, "ファイルの保存", 288);
  Button4 = MakeButton(this, "結果ファイルの表示", 336);
  Button5 = MakeButton(this, "クリア", 392);

  PageControl1 = new QTabWidget(this);
  PageControl1->setTabPosition(QTabWidget::North);
  PageControl1->setGeometry(240, 16, 521, 409);
  TabSheet1 = MakePage(PageControl1, "フェルミ準位Ef");
  TabSheet2 = MakePage(PageControl1, "電子密度ｎ");
  TabSheet3 = MakePage(PageControl1, "正孔密度ｐ");
  TabSheet4 = MakePage(PageControl1, "計算結果");

  TAxisSettings fixedBottom = LinearAxis("温度1000/T [1/K]", 10);
  fixedBottom.fixedRange = true;
  fixedBottom.fixedMin = 0;
  fixedBottom.fixedMax = 100;
  Chart1 = new TChart(fixedBottom, LinearAxis("Ef(T)[eV]", 0.1), TabSheet1);
  Chart1->setGeometry(8, 0, 489, 377);
  Chart2 = new TChart(LinearAxis("1000/T [1/K]", 0), LogarithmicAxis("n(T)[cm^-3]"), TabSheet2);
  Chart2->setGeometry(0, 8, 409, 361);
  Chart3 = new TChart(LinearAxis("1000/T [1/K]", 0), LogarithmicAxis("p(T)[cm^-3]"), TabSheet3);
  Chart3->setGeometry(8, 8, 401, 361);
  for (auto [chart, name] :
       {std::pair{Chart1, "Chart1"}, std::pair{Chart2, "Chart2"}, std::pair{Chart3, "Chart3"}}) {
    chart->setObjectName(QString::fromUtf8(name));
    connect(chart, &TChart::SaveImageRequested, this, [this, chart] { SaveChartImage(chart); });
  }
  StringGrid1 = new TStringGrid(table_, TabSheet4);
  StringGrid1->setGeometry(8, 8, 433, 353);
  PageControl1->setCurrentWidget(TabSheet3);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });

  const QWidget* const tabOrder[] = {Button1,     Edit1,   Edit2,   Edit3,   Edit4,  PageControl1,
                                     StringGrid1, Button2, Button3, Button4, Button5};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
    QWidget::setTabOrder(const_cast<QWidget*>(tabOrder[i - 1]), const_cast<QWidget*>(tabOrder[i]));
  }
  Button1->setFocus();

  ReadRegionalSettings();
  move(kWindowLeft, kWindowTop);
  resize(kOuterWidth, kOuterHeight);
}

int TForm1::AddPlotPoint(int series, double x, double y, const std::string& label, std::uint32_t colour) {
  switch (series) {
    case 1:
      return Chart1->AddPlotPoint(x, y, label, colour);
    case 2:
      return Chart2->AddPlotPoint(x, y, label, colour);
    case 3:
      return Chart3->AddPlotPoint(x, y, label, colour);
    default:
      return -1;
  }
}

TForm1::~TForm1() {
  // Closing the window lets the grid ask its model for texts once more; the grid must go while the
  // table it shows still exists, not later with the other children.
  delete StringGrid1;
  StringGrid1 = nullptr;
}

void TForm1::Button1Click() {
  const std::array<const QLineEdit*, 4> edits{Edit1, Edit2, Edit3, Edit4};
  TSweepReport report;
  std::optional<std::string> error;
  try {
    RunCalculateCommand([&](int editNumber) { return edits.at(editNumber - 1)->text().toStdString(); }, *this,
                        table_, &report);
  } catch (const std::exception& e) {
    error = e.what();
  }
  ShowChanges();
  // One message each instead of one box per exponential or per temperature.
  if (report.rangeErrors > 0) dialogs_.ShowError(RangeErrorMessage(report.rangeErrors));
  if (!report.unconvergedTemperatures.empty()) {
    dialogs_.ShowInformation(UnconvergedMessage(report.unconvergedTemperatures));
  }
  if (error) ShowErrorDisplay(*error);
}

void TForm1::Button2Click() {
  close();
}

void TForm1::Button3Click() {
  RunCommand([this] {
    const auto name = dialogs_.AskSaveFileName(SaveDialog1.fileName);
    if (!name) return;
    SaveDialog1.fileName = *name;
    if (SaveResultsFile(table_, *name) == TFileOpenResult::OpenFailed)
      dialogs_.ShowInformation(kFileOpenFailedMessage);
  });
}

void TForm1::Button4Click() {
  RunCommand([this] {
    const auto name = dialogs_.AskOpenFileName(OpenDialog1.fileName);
    if (!name) return;
    OpenDialog1.fileName = *name;
    if (LoadResultsFile(table_, *name) == TFileOpenResult::OpenFailed)
      dialogs_.ShowInformation(kFileOpenFailedMessage);
  });
}

void TForm1::Button5Click() {
  RunCommand([this] { table_.ClearDataCells(); });
}

void TForm1::SaveChartImage(TChart* chart) {
  // Offer the chart's own name, in the folder and format of the last picture written.
  QString suggestion = chart->objectName() + QStringLiteral(".png");
  if (!lastImageFileName_.empty()) {
    const QFileInfo last(QString::fromStdString(lastImageFileName_));
    suggestion = last.dir().filePath(chart->objectName() + QLatin1Char('.') + last.suffix());
  }
  const auto name = dialogs_.AskImageFileName(suggestion.toStdString());
  if (!name) return;
  if (const auto failure = SaveViewImage(*chart, *name)) {
    ShowErrorDisplay(*failure);
    return;
  }
  lastImageFileName_ = *name;
}

void TForm1::RunCommand(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    ShowChanges();
    ShowErrorDisplay(e.what());
    return;
  }
  ShowChanges();
}

void TForm1::ShowChanges() {
  for (TChart* chart : {Chart1, Chart2, Chart3}) chart->FlushWhenShown();
  StringGrid1->Model()->Refresh();
}

void TForm1::ShowErrorDisplay(const std::string& message) {
  dialogs_.ShowError(ErrorDisplayText(message));
}

void TForm1::ReadRegionalSettings() {
  const QLocale locale;
  SetDecimalSymbol(locale.decimalPoint().toStdString());
  std::string thousands = locale.groupSeparator().toStdString();
  if (thousands.empty()) thousands = ",";
  for (TChart* chart : {Chart1, Chart2, Chart3}) chart->SetNumberSymbols(DecimalSymbol(), thousands);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadRegionalSettings();
  QWidget::changeEvent(event);
}

bool TForm1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  const auto type = event->type();
  if (!outerSizeFitted_ && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize))
    FitOuterSize();
  return handled;
}

void TForm1::FitOuterSize() {
  // 780 x 480 is the outer size; the window manager's frame is known only once the window is mapped.
  if (!isWindow() || !isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) return;
  const QSize frame = frameGeometry().size() - size();
  if (frame.width() <= 0 && frame.height() <= 0) return;
  outerSizeFitted_ = true;
  resize(kOuterWidth - frame.width(), kOuterHeight - frame.height());
}

}  // namespace pnj
