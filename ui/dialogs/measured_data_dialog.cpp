#include "ui/dialogs/measured_data_dialog.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "lab/column_guess.h"
#include "ui/dialogs/column_name.h"
#include "ui/dialogs/row_reading.h"
#include "ui/dialogs/unit_box.h"
#include "ui/texts/fit_text.h"

namespace pnj {
namespace {

// The preview shows enough rows to recognise the table, not the whole file.
constexpr int kPreviewRows = 8;

TUnitDimension QuantityDimension(int kind) {
  return kind == 2 ? TUnitDimension::HallCoefficient : TUnitDimension::Density;
}

}  // namespace

TMeasuredDataDialog::TMeasuredDataDialog(const std::string& fileName, const TDataTable& table,
                                         QWidget* parent, const std::optional<TMeasuredDataSettings>& last)
    : QDialog(parent), fileName_(fileName), table_(table) {
  setWindowTitle(tr("測定データの列"));
  const TColumnGuess guess = GuessColumns(table);
  fileUnits_ = guess.units;
  auto* layout = new QVBoxLayout(this);
  preview = new QTableWidget(std::min<int>(kPreviewRows, static_cast<int>(table.rows.size())),
                             table.columnCount + 1, this);
  for (int c = 0; c < table.columnCount; ++c)
    preview->setHorizontalHeaderItem(c, new QTableWidgetItem(ColumnName(table, c)));
  preview->setHorizontalHeaderItem(table.columnCount, new QTableWidgetItem(tr("読み方")));
  for (int r = 0; r < preview->rowCount(); ++r) {
    const TDataRow& row = table.rows[static_cast<std::size_t>(r)];
    preview->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(row.line)));
    for (std::size_t c = 0; c < row.cells.size(); ++c)
      preview->setItem(r, static_cast<int>(c), new QTableWidgetItem(QString::fromStdString(row.cells[c])));
  }
  preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  preview->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  layout->addWidget(preview);
  reading = new QLabel(this);
  reading->setWordWrap(true);
  layout->addWidget(reading);

  auto* form = new QFormLayout();
  temperatureColumn = new QComboBox(this);
  quantityColumn = new QComboBox(this);
  uncertaintyColumn = new QComboBox(this);
  uncertaintyColumn->addItem(tr("なし"));
  for (int c = 0; c < table.columnCount; ++c) {
    for (QComboBox* box : {temperatureColumn, quantityColumn, uncertaintyColumn})
      box->addItem(ColumnName(table, c));
  }
  temperatureUnit = new QComboBox(this);
  temperatureUnit->addItems({tr("K"), tr("°C")});
  quantityKind = new QComboBox(this);
  quantityKind->addItems({tr("n [cm^-3]"), tr("p [cm^-3]"), tr("ホール係数 R_H [cm^3/C]")});
  quantityUnit = new QComboBox(this);
  hallFactorEdit = new QLineEdit("1", this);
  form->addRow(tr("温度 T [K] の列"), temperatureColumn);
  form->addRow(tr("温度の単位"), temperatureUnit);
  form->addRow(tr("量の列"), quantityColumn);
  form->addRow(tr("量"), quantityKind);
  form->addRow(tr("量の単位"), quantityUnit);
  form->addRow(tr("ホール因子 r_H"), hallFactorEdit);
  form->addRow(tr("標準不確かさの列"), uncertaintyColumn);
  layout->addLayout(form);
  transportBox = new TTransportColumnsBox(table, this);
  layout->addWidget(transportBox);
  hint = new QLabel(this);
  layout->addWidget(hint);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);

  // The guess: columns, kinds and units from the headings and signs.
  const auto unitOf = [this](int column) {
    return column >= 0 && column < static_cast<int>(fileUnits_.size())
               ? fileUnits_[static_cast<std::size_t>(column)]
               : TColumnUnit::None;
  };
  temperatureColumn->setCurrentIndex(std::max(guess.columns.temperature, 0));
  temperatureUnit->setCurrentIndex(unitOf(guess.columns.temperature) == TColumnUnit::Celsius ? 1 : 0);
  quantityColumn->setCurrentIndex(std::max(std::min(guess.columns.quantity, table.columnCount - 1), 0));
  quantityKind->setCurrentIndex(static_cast<int>(guess.quantity));
  uncertaintyColumn->setCurrentIndex(guess.columns.uncertainty + 1);
  FillUnitBox(quantityUnit, QuantityDimension(quantityKind->currentIndex()),
              unitOf(quantityColumn->currentIndex()));
  transportBox->SetColumns(guess.transportColumns, guess.units);
  transportBox->setChecked(guess.transport);
  if (last) Apply(*last);

  // Transport replaces the one quantity: its fields are off while the box is checked.
  const auto enable = [this] {
    const bool transport = transportBox->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(quantityColumn), static_cast<QWidget*>(quantityKind),
                       static_cast<QWidget*>(quantityUnit), static_cast<QWidget*>(uncertaintyColumn),
                       static_cast<QWidget*>(temperatureUnit)})
      w->setEnabled(!transport);
    hallFactorEdit->setEnabled(!transport && quantityKind->currentIndex() == 2);
  };
  const auto quantityUnits = [this, unitOf] {
    FillUnitBox(quantityUnit, QuantityDimension(quantityKind->currentIndex()),
                unitOf(quantityColumn->currentIndex()));
  };
  connect(quantityKind, &QComboBox::currentIndexChanged, this, quantityUnits);
  connect(quantityColumn, &QComboBox::currentIndexChanged, this, quantityUnits);
  connect(transportBox, &QGroupBox::toggled, this, enable);
  connect(quantityKind, &QComboBox::currentIndexChanged, this, enable);
  enable();
  for (QComboBox* box : Combos())
    connect(box, &QComboBox::currentIndexChanged, this, &TMeasuredDataDialog::ShowReading);
  connect(transportBox, &QGroupBox::toggled, this, &TMeasuredDataDialog::ShowReading);
  connect(hallFactorEdit, &QLineEdit::textChanged, this, &TMeasuredDataDialog::ShowReading);
  for (QLineEdit* edit : transportBox->geometry)
    connect(edit, &QLineEdit::textChanged, this, &TMeasuredDataDialog::ShowReading);
  ShowReading();

  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // Every setting stays as it is when the table cannot be read with it.
    if (!Choice()) {
      hint->setText(transportBox->isChecked() ? tr("試料の寸法・電流・磁場は数値にしてください")
                                              : tr("ホール因子は正の数にしてください"));
    } else if (const QString refusal = Refusal(); !refusal.isEmpty()) {
      hint->setText(refusal);
    } else {
      accept();
    }
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::vector<QComboBox*> TMeasuredDataDialog::Combos() const {
  const TTransportColumnsBox& b = *transportBox;
  return {temperatureColumn, temperatureUnit,   quantityColumn,  quantityKind,      quantityUnit,
          uncertaintyColumn, b.resistiveColumn, b.resistiveKind, b.resistiveUnit,   b.resistiveUncertainty,
          b.hallColumn,      b.hallKind,        b.hallUnit,      b.hallUncertainty, b.temperatureUnit};
}

TMeasuredDataSettings TMeasuredDataDialog::Settings() const {
  TMeasuredDataSettings settings;
  settings.header = table_.header;
  settings.columnCount = table_.columnCount;
  for (QComboBox* box : Combos()) settings.indices.push_back(box->currentIndex());
  settings.transport = transportBox->isChecked();
  settings.hallFactor = hallFactorEdit->text();
  for (std::size_t k = 0; k < settings.geometry.size(); ++k)
    settings.geometry[k] = transportBox->geometry[k]->text();
  return settings;
}

void TMeasuredDataDialog::Apply(const TMeasuredDataSettings& settings) {
  // The sample and r_H are the lab's; the columns only for a file laid out as the last one.
  hallFactorEdit->setText(settings.hallFactor);
  for (std::size_t k = 0; k < settings.geometry.size(); ++k)
    transportBox->geometry[k]->setText(settings.geometry[k]);
  if (settings.header != table_.header || settings.columnCount != table_.columnCount) return;
  const std::vector<QComboBox*> boxes = Combos();
  for (std::size_t k = 0; k < boxes.size() && k < settings.indices.size(); ++k)
    if (settings.indices[k] < boxes[k]->count()) boxes[k]->setCurrentIndex(settings.indices[k]);
  transportBox->setChecked(settings.transport);
}

std::optional<TMeasuredDataChoice> TMeasuredDataDialog::Choice() const {
  TMeasuredDataChoice choice;
  choice.fileName = fileName_;
  choice.columns = {temperatureColumn->currentIndex(), quantityColumn->currentIndex(),
                    uncertaintyColumn->currentIndex() - 1};
  if (transportBox->isChecked()) {
    const auto transport = transportBox->Choice(temperatureColumn->currentIndex());
    if (!transport) return std::nullopt;
    choice.transport = transport->first;
    choice.transportRead = transport->second;
    return choice;
  }
  choice.quantity = static_cast<TMeasuredQuantity>(quantityKind->currentIndex());
  choice.units = {{choice.columns.temperature,
                   temperatureUnit->currentIndex() == 1 ? TColumnUnit::Celsius : TColumnUnit::Kelvin},
                  {choice.columns.quantity, static_cast<TColumnUnit>(quantityUnit->currentData().toInt())}};
  if (choice.quantity == TMeasuredQuantity::HallCoefficient) {
    const std::optional<double> factor = ParseDataNumber(hallFactorEdit->text().toStdString());
    if (!factor || !(*factor > 0)) return std::nullopt;
    choice.hallFactor = *factor;
  }
  return choice;
}

QString TMeasuredDataDialog::Refusal() const {
  const std::optional<TMeasuredDataChoice> choice = Choice();
  if (!choice) return {};
  const TDataError error = ReadWithChoice(table_, *choice).error;
  if (error.problem == TDataProblem::None) return {};
  return QString::fromStdString(DataErrorMessage(error));
}

void TMeasuredDataDialog::ShowReading() {
  hint->clear();
  const std::optional<TMeasuredDataChoice> choice = Choice();
  const int last = table_.columnCount;
  for (int r = 0; r < preview->rowCount(); ++r) {
    const QString text =
        choice ? RowReadingText(table_, table_.rows[static_cast<std::size_t>(r)], *choice) : QString();
    preview->setItem(r, last, new QTableWidgetItem(text));
  }
  reading->setText(choice ? ReadingText(table_, *choice) : QString());
}

}  // namespace pnj
