#include "ui/window/main_window.h"

#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>

#include <iterator>
#include <optional>
#include <tuple>

#include "app/file_commands.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "ui/pages/page_tools.h"
#include "ui/texts/display_text.h"
#include "ui/texts/menu_reason.h"
#include "ui/window/application.h"
#include "ui/window/title_fit.h"

namespace pnj {
namespace {

constexpr int kWindowLeft = 186;
constexpr int kWindowTop = 146;
constexpr int kOuterWidth = 780;
constexpr int kOuterHeight = 480;
// The least room between the title's text and the tab control.
constexpr int kTitleGap = 8;

// Labels size themselves to their text: the sizes given are those of the original font, and a
// wider or taller text in ours grows the label instead of being cut.
QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
  auto* label = new QLabel(caption, parent);
  const QSize text = label->sizeHint();
  label->setGeometry(left, top, std::max(width, text.width()), std::max(height, text.height()));
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* text, int left, int top) {
  auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
  edit->setGeometry(left, top, 73, 20);
  return edit;
}

TButton* MakeButton(QWidget* parent, const QString& caption, int top) {
  auto* button = new TButton(caption, parent);
  button->setGeometry(32, top, 121, 41);
  return button;
}

QWidget* MakePage(QTabWidget* pages, const QString& caption) {
  auto* page = new QWidget();
  pages->addTab(page, caption);
  return page;
}

TAxisSettings LinearAxis(const QString& title, double increment) {
  TAxisSettings settings;
  settings.increment = increment;
  settings.title = title;
  return settings;
}

TAxisSettings LogarithmicAxis(const QString& title) {
  TAxisSettings settings;
  settings.scale = TAxisScale::Logarithmic;
  settings.title = title;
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

TMainWindow::TMainWindow(IUserDialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("Form1"));
  setWindowIcon(ApplicationIcon());
  setFont(WindowFont());

  titleLabel = MakeLabel(this, tr("pn接合半導体の温度依存性"), 80, 16, 144, 12);
  donorDepthLabel = MakeLabel(this, "ΔEd1=Ec-Ed1=", 0, 56, 81, 12);
  donorDepthEdit = MakeEdit(this, "39", 88, 48);
  donorDepthUnitLabel = MakeLabel(this, "[meV]", 176, 56, 31, 12);
  donorDensityLabel = MakeLabel(this, "Nd1=", 56, 96, 26, 12);
  donorDensityEdit = MakeEdit(this, "1e16", 88, 88);
  donorDensityUnitLabel = MakeLabel(this, "[cm^-3]", 168, 96, 40, 12);
  acceptorDepthLabel = MakeLabel(this, "ΔEa1=Ea1-Ev=", 0, 128, 81, 12);
  acceptorDepthEdit = MakeEdit(this, "45", 88, 120);
  acceptorDepthUnitLabel = MakeLabel(this, "[meV]", 176, 128, 31, 12);
  acceptorDensityLabel = MakeLabel(this, "Na1=", 56, 160, 26, 12);
  acceptorDensityEdit = MakeEdit(this, "1e11", 88, 152);
  acceptorDensityUnitLabel = MakeLabel(this, "[cm^-3]", 168, 160, 40, 12);
  calculateButton = MakeButton(this, tr("計算"), 192);
  closeButton = MakeButton(this, tr("閉じる"), 240);
  saveButton = MakeButton(this, tr("ファイルの保存"), 288);
  loadButton = MakeButton(this, tr("結果ファイルの表示"), 336);
  clearButton = MakeButton(this, tr("クリア"), 392);
  inputHintLabel = new QLabel(this);
  inputHintLabel->setGeometry(4, 436, 232, 40);
  inputHintLabel->setWordWrap(true);
  inputHintLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  inputHintLabel->setStyleSheet(QStringLiteral("color: #b00000;"));

  pages = new QTabWidget(this);
  pages->setTabPosition(QTabWidget::North);
  pages->setGeometry(240, 16, 521, 409);
  FitTitle(titleLabel, pages->x() - kTitleGap);
  fermiLevelPage = MakePage(pages, tr("フェルミ準位Ef"));
  electronPage = MakePage(pages, tr("電子密度ｎ"));
  holePage = MakePage(pages, tr("正孔密度ｐ"));
  resultsPage = MakePage(pages, tr("計算結果"));

  TAxisSettings fixedBottom = LinearAxis(tr("温度1000/T [1/K]"), 10);
  fixedBottom.fixedRange = true;
  fixedBottom.fixedMin = 0;
  fixedBottom.fixedMax = 100;
  fermiLevelChart = new TChart(fixedBottom, LinearAxis("Ef(T)[eV]", 0.1), fermiLevelPage);
  fermiLevelChart->setGeometry(8, 0, 489, 377);
  electronChart = new TChart(LinearAxis("1000/T [1/K]", 0), LogarithmicAxis("n(T)[cm^-3]"), electronPage);
  electronChart->setGeometry(0, 8, 409, 361);
  holeChart = new TChart(LinearAxis("1000/T [1/K]", 0), LogarithmicAxis("p(T)[cm^-3]"), holePage);
  holeChart->setGeometry(8, 8, 401, 361);
  for (auto [chart, name] : {std::pair{fermiLevelChart, "Chart1"}, std::pair{electronChart, "Chart2"},
                             std::pair{holeChart, "Chart3"}}) {
    chart->setObjectName(QString::fromUtf8(name));
    chart->setWindowTitle(pages->tabText(pages->indexOf(chart->parentWidget())));  // for its own window
    connect(chart, &TChartFrame::SaveImageRequested, this,
            [this](TChartFrame* shown) { SaveChartImage(shown); });
  }
  calculationCharts_ =
      std::make_unique<TCalculationCharts>(workspace_, std::array{fermiLevelChart, electronChart, holeChart});
  workspace_.Subscribe([this](TWorkspaceChange change) { ShowWorkspaceChange(change); });
  resultGrid = new TResultGrid(workspace_.Table(), resultsPage);
  resultGrid->setGeometry(8, 8, 433, 353);
  // The grid keeps its place: the caption takes the free strip under it (the page ends at 378).
  resultCaption = new TGridCaption(resultsPage);
  resultCaption->setGeometry(8, 361, 501, 17);
  connect(resultGrid->SaveCsvAction(), &QAction::triggered, this, [this] { SaveTableCsv(); });
  connect(resultGrid->SaveReportAction(), &QAction::triggered, this, [this] { saveLabReport(); });
  physicsPagesOwner_ = std::make_unique<TPhysicsPages>(pages, workspace_);
  physicsPages = physicsPagesOwner_.get();
  for (auto [chart, name] :
       {std::pair{physicsPages->bandChart, "Chart4"}, std::pair{physicsPages->ionisationChart, "Chart5"}}) {
    chart->setObjectName(QString::fromUtf8(name));
    chart->setWindowTitle(pages->tabText(pages->indexOf(chart->parentWidget())));
    connect(chart, &TChartFrame::SaveImageRequested, this,
            [this](TChartFrame* shown) { SaveChartImage(shown); });
  }
  measurementPageOwner_ = std::make_unique<TMeasurementPage>(pages, physicsPages->ionisationPage, workspace_,
                                                             dialogs_, [this] { return InputTexts(); });
  measurementPage = measurementPageOwner_.get();
  transportPageOwner_ = std::make_unique<TTransportPage>(pages, measurementPage->page, workspace_);
  transportPage = transportPageOwner_.get();
  for (TChartFrame* chart : {measurementPage->chartView, measurementPage->residualView,
                             transportPage->resistivityView, transportPage->hallView})
    connect(chart, &TChartFrame::SaveImageRequested, this,
            [this](TChartFrame* shown) { SaveChartImage(shown); });
  pageMenu = new TPageMenu(pages, 4);
  modelPanel = new TModelPanel(
      [this](const TModel& model) { SetModel(model); },
      [this](const TDopantPreset& dopant) {
        (dopant.donor ? donorDepthEdit : acceptorDepthEdit)->setText(QString::number(dopant.depthMeV));
      },
      this);
  modelPanel->hide();
  for (auto [modelButton, familyButton, page] :
       {std::tuple{&bandModelButton, &bandFamilyButton, physicsPages->bandPage},
        std::tuple{&ionisationModelButton, &ionisationFamilyButton, physicsPages->ionisationPage}}) {
    *modelButton = new TButton(tr("モデル…"), page);
    (*modelButton)->setGeometry(425, 356, 84, 22);
    connect(*modelButton, &QPushButton::clicked, this, [this] { showModelPanel(); });
    *familyButton = new TButton(tr("系列計算…"), page);
    (*familyButton)->setGeometry(335, 356, 84, 22);
    connect(*familyButton, &QPushButton::clicked, this, [this] { calculateFamily(); });
  }
  connect(physicsPages->saveWorkspaceAction, &QAction::triggered, this, [this] { saveWorkspace(); });
  connect(physicsPages->openWorkspaceAction, &QAction::triggered, this, [this] { openWorkspace(); });
  connect(physicsPages->saveReportAction, &QAction::triggered, this, [this] { saveLabReport(); });
  for (auto [action, view] :
       {std::pair{measurementPage->saveImageAction, measurementPage->chartView},
        std::pair{transportPage->resistivityImageAction, transportPage->resistivityView},
        std::pair{transportPage->hallImageAction, transportPage->hallView}})
    connect(action, &QAction::triggered, this, [this, view] { SaveChartImage(view); });
  AddPageTools(*physicsPages, *measurementPage, *transportPage);
  EnableFileActions();
  pages->setCurrentWidget(holePage);
  fermiLevelReadout = fermiLevelChart->Readout();
  electronReadout = electronChart->Readout();
  holeReadout = holeChart->Readout();

  previewTimer = new QTimer(this);
  previewTimer->setSingleShot(true);
  previewTimer->setInterval(250);
  connect(previewTimer, &QTimer::timeout, this, [this] { updatePreview(); });
  for (QLineEdit* edit : {donorDepthEdit, donorDensityEdit, acceptorDepthEdit, acceptorDensityEdit}) {
    connect(edit, &QLineEdit::textChanged, previewTimer, qOverload<>(&QTimer::start));
    connect(edit, &QLineEdit::textChanged, this, [this] { ShowInputHint(); });
  }

  connect(calculateButton, &QPushButton::clicked, this, [this] { calculate(); });
  connect(closeButton, &QPushButton::clicked, this, [this] { closeWindow(); });
  connect(saveButton, &QPushButton::clicked, this, [this] { saveResults(); });
  connect(loadButton, &QPushButton::clicked, this, [this] { loadResults(); });
  connect(clearButton, &QPushButton::clicked, this, [this] { clearResults(); });

  const QWidget* const tabOrder[] = {calculateButton,     donorDepthEdit, donorDensityEdit, acceptorDepthEdit,
                                     acceptorDensityEdit, pages,          resultGrid,       closeButton,
                                     saveButton,          loadButton,     clearButton};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
    QWidget::setTabOrder(const_cast<QWidget*>(tabOrder[i - 1]), const_cast<QWidget*>(tabOrder[i]));
  }
  calculateButton->setFocus();

  ReadRegionalSettings();
  move(kWindowLeft, kWindowTop);
  resize(kOuterWidth, kOuterHeight);
}

TMainWindow::~TMainWindow() {
  // Closing the window lets the grid ask its model for texts once more; the grid must go while the
  // table it shows still exists, not later with the other children.
  delete resultGrid;
  resultGrid = nullptr;
}

void TMainWindow::closeWindow() {
  close();
}

void TMainWindow::ShowChanges() {
  resultGrid->Model()->Refresh(workspace_.Table());
  const std::optional<TCalculation>& shown = workspace_.Shown();
  resultCaption->SetCaption(shown ? GridCaptionText(ShownInputTexts(workspace_), shown->model) : QString());
  EnableFileActions();
  if (!shown) return;
  // The boxes hold the inputs of the calculation shown (a family's last, an opened workspace's), and that
  // calculation replaces any preview still waiting.
  if (const TInputTexts& texts = workspace_.ShownTexts(); texts != TInputTexts{}) {
    QLineEdit* const edits[] = {donorDepthEdit, donorDensityEdit, acceptorDepthEdit, acceptorDensityEdit};
    for (std::size_t k = 0; k < std::size(edits); ++k) {
      const QString text = QString::fromStdString(texts[k]);
      if (edits[k]->text() != text) edits[k]->setText(text);
    }
  }
  previewTimer->stop();
}

void TMainWindow::EnableFileActions() {
  EnableWithReason(resultGrid->SaveCsvAction(), workspace_.TableHoldsData(), NoCsvReason());
  const bool report = workspace_.Shown().has_value();
  EnableWithReason(resultGrid->SaveReportAction(), report, NoReportReason());
  EnableWithReason(physicsPages->saveReportAction, report, NoReportReason());
}

void TMainWindow::ShowErrorDisplay(const QString& message) {
  dialogs_.ShowError(ErrorDisplayText(message.toStdString()));
}

void TMainWindow::ReadRegionalSettings() {
  const QLocale locale;
  decimalSymbol_ = DecimalSymbolFrom(locale.decimalPoint().toStdString());
  workspace_.SetDecimalSymbol(decimalSymbol_);
  const std::string group = locale.groupSeparator().toStdString();
  const std::string thousands = group.empty() ? std::string(1, ',') : group;
  for (TChart* chart : {fermiLevelChart, electronChart, holeChart})
    chart->SetNumberSymbols(decimalSymbol_, thousands);
  if (physicsPages) physicsPages->SetDecimalSymbol(decimalSymbol_);
  if (modelPanel) modelPanel->SetDecimalSymbol(decimalSymbol_);
}

void TMainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadRegionalSettings();
  QWidget::changeEvent(event);
}

bool TMainWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  const auto type = event->type();
  if (!outerSizeFitted_ && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize))
    FitOuterSize();
  return handled;
}

void TMainWindow::FitOuterSize() {
  // 780 x 480 is the outer size; the window manager's frame is known only once the window is mapped.
  if (!isWindow() || !isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) return;
  const QSize frame = frameGeometry().size() - size();
  if (frame.width() <= 0 && frame.height() <= 0) return;
  outerSizeFitted_ = true;
  resize(kOuterWidth - frame.width(), kOuterHeight - frame.height());
}

}  // namespace pnj
