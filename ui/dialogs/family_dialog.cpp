#include "ui/dialogs/family_dialog.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "core/errors.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "ui/texts/display_text.h"

namespace pnj {

namespace {

// The width of a title bar's icon and its three buttons, generously.
constexpr int kTitleBarButtons = 160;

bool IsDensity(std::size_t input) {
  return input == 1 || input == 3;
}

bool IsPositiveNumber(const std::string& text, char decimalSymbol) {
  try {
    return ParseNumberText(text, decimalSymbol) > 0;
  } catch (const Exception&) {
    return false;
  }
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

TFamilyDialog::TFamilyDialog(const TInputTexts& current, char decimalSymbol, QWidget* parent,
                             const std::optional<TFamilyFields>& last)
    : QDialog(parent), current_(current), decimalSymbol_(decimalSymbol) {
  setWindowTitle(tr("系列計算"));
  inputBox = new QComboBox(this);
  inputBox->addItems(
      {QStringLiteral("ΔEd1"), QStringLiteral("Nd1"), QStringLiteral("ΔEa1"), QStringLiteral("Na1")});
  listButton = new QRadioButton(tr("値の並び"), this);
  listEdit = new QLineEdit(this);
  rangeButton = new QRadioButton(tr("範囲"), this);
  startEdit = new QLineEdit(this);
  endEdit = new QLineEdit(this);
  stepEdit = new QLineEdit(this);
  decadeBox = new QCheckBox(tr("10 倍ごと"), this);
  problemLabel = new QLabel(this);
  problemLabel->setWordWrap(true);
  problemLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
  okButton = new QPushButton(QStringLiteral("OK"), this);
  okButton->setDefault(true);
  cancelButton = new QPushButton(tr("キャンセル"), this);

  auto* top = new QFormLayout();
  top->addRow(tr("変える入力"), inputBox);
  auto* range = new QFormLayout();
  range->addRow(tr("開始"), startEdit);
  range->addRow(tr("終了"), endEdit);
  range->addRow(tr("刻み"), stepEdit);
  range->addRow(QString(), decadeBox);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(listButton);
  layout->addWidget(listEdit);
  layout->addWidget(rangeButton);
  layout->addLayout(range);
  layout->addWidget(problemLabel);
  layout->addLayout(buttons);

  rangeButton->setChecked(true);
  inputBox->setCurrentIndex(1);  // Nd1: the family teachers show most
  Preset(1);
  connect(inputBox, &QComboBox::currentIndexChanged, this,
          [this](int index) { Preset(static_cast<std::size_t>(index)); });
  connect(listButton, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
  connect(decadeBox, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(okButton, &QPushButton::clicked, this, [this] { TryAccept(); });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  if (last && last->input >= 0 && last->input < inputBox->count()) {
    const QSignalBlocker quiet(inputBox);
    inputBox->setCurrentIndex(last->input);
    (last->list ? listButton : rangeButton)->setChecked(true);
    listEdit->setText(last->listText);
    startEdit->setText(last->start);
    endEdit->setText(last->end);
    stepEdit->setText(last->step);
    decadeBox->setChecked(last->decades);
  }
  UpdateEnabled();
  // The window manager cuts a title wider than the dialog: room for it, its icon and buttons.
  const int titleRoom =
      QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(windowTitle());
  setMinimumWidth(std::max(minimumSizeHint().width(), titleRoom + kTitleBarButtons));
}

TFamilyFields TFamilyDialog::Fields() const {
  return {inputBox->currentIndex(), listButton->isChecked(), listEdit->text(),      startEdit->text(),
          endEdit->text(),          stepEdit->text(),        decadeBox->isChecked()};
}

// The current value alone as the list; as the range, five values: by decades from 10^-2 to 10^2
// times it for a density, so the family lies around the input; in steps of 10 meV up from it for a depth.
void TFamilyDialog::Preset(std::size_t input) {
  const std::string& text = current_[input];
  listEdit->setText(Text(text));
  problemLabel->clear();
  const bool density = IsDensity(input);
  const bool valid =
      density ? IsPositiveNumber(text, decimalSymbol_) : !SumNumberText(text, "0", decimalSymbol_).empty();
  if (density) {
    const std::string middle = valid ? text : "1e16";
    const std::string start = ScaledNumberText(middle, -2, decimalSymbol_);
    startEdit->setText(Text(start));
    endEdit->setText(Text(ScaledNumberText(middle, 2, decimalSymbol_)));
    stepEdit->setText(Text(ScaledNumberText(start, 3, decimalSymbol_)));
  } else {
    const std::string start = valid ? text : "10";
    startEdit->setText(Text(start));
    endEdit->setText(Text(SumNumberText(start, "40", decimalSymbol_)));
    stepEdit->setText(QStringLiteral("10"));
  }
  decadeBox->setChecked(density);
}

void TFamilyDialog::UpdateEnabled() {
  const bool list = listButton->isChecked();
  listEdit->setEnabled(list);
  startEdit->setEnabled(!list);
  endEdit->setEnabled(!list);
  decadeBox->setEnabled(!list);
  stepEdit->setEnabled(!list && !decadeBox->isChecked());
}

void TFamilyDialog::TryAccept() {
  const auto text = [](const QLineEdit* edit) { return edit->text().toStdString(); };
  const TFamilyValues values =
      listButton->isChecked()
          ? FamilyValuesFromList(text(listEdit), decimalSymbol_)
          : FamilyValuesFromRange(text(startEdit), text(endEdit),
                                  decadeBox->isChecked() ? std::string(kDecadeStep) : text(stepEdit),
                                  decimalSymbol_);
  if (values.problem != TFamilyProblem::None) {
    problemLabel->setText(FamilyProblemDisplayText(values));
    return;
  }
  problemLabel->clear();
  family_ = TFamily{static_cast<std::size_t>(inputBox->currentIndex()), values.values};
  accept();
}

}  // namespace pnj
