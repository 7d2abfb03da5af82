#include "ui/dialogs/measured_data_dialog.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "ui/dialogs/column_name.h"

namespace pnj {
namespace {

// The preview shows enough rows to recognise the table, not the whole file.
constexpr int kPreviewRows = 8;

}  // namespace

TMeasuredDataDialog::TMeasuredDataDialog(const std::string& fileName, const TDataTable& table,
                                         QWidget* parent)
    : QDialog(parent), fileName_(fileName) {
  setWindowTitle(tr("測定データの列"));
  auto* layout = new QVBoxLayout(this);
  preview = new QTableWidget(std::min<int>(kPreviewRows, static_cast<int>(table.rows.size())),
                             table.columnCount, this);
  for (int c = 0; c < table.columnCount; ++c)
    preview->setHorizontalHeaderItem(c, new QTableWidgetItem(ColumnName(table, c)));
  for (int r = 0; r < preview->rowCount(); ++r) {
    const TDataRow& row = table.rows[static_cast<std::size_t>(r)];
    preview->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(row.line)));
    for (std::size_t c = 0; c < row.cells.size(); ++c)
      preview->setItem(r, static_cast<int>(c), new QTableWidgetItem(QString::fromStdString(row.cells[c])));
  }
  preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  preview->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  layout->addWidget(preview);

  auto* form = new QFormLayout();
  temperatureColumn = new QComboBox(this);
  quantityColumn = new QComboBox(this);
  uncertaintyColumn = new QComboBox(this);
  uncertaintyColumn->addItem(tr("なし"));
  for (int c = 0; c < table.columnCount; ++c) {
    for (QComboBox* box : {temperatureColumn, quantityColumn, uncertaintyColumn})
      box->addItem(ColumnName(table, c));
  }
  temperatureColumn->setCurrentIndex(0);
  quantityColumn->setCurrentIndex(std::min(1, table.columnCount - 1));
  if (table.columnCount >= 3) uncertaintyColumn->setCurrentIndex(3);
  quantityKind = new QComboBox(this);
  quantityKind->addItems({tr("n [cm^-3]"), tr("p [cm^-3]"), tr("ホール係数 R_H [cm^3/C]")});
  hallFactorEdit = new QLineEdit("1", this);
  form->addRow(tr("温度 T [K] の列"), temperatureColumn);
  form->addRow(tr("量の列"), quantityColumn);
  form->addRow(tr("量"), quantityKind);
  form->addRow(tr("ホール因子 r_H"), hallFactorEdit);
  form->addRow(tr("標準不確かさの列"), uncertaintyColumn);
  layout->addLayout(form);
  transportBox = new TTransportColumnsBox(table, this);
  layout->addWidget(transportBox);
  // Transport replaces the one quantity: its fields are off while the box is checked.
  const auto transportOnly = [this](bool transport) {
    for (QWidget* w : {static_cast<QWidget*>(quantityColumn), static_cast<QWidget*>(quantityKind),
                       static_cast<QWidget*>(hallFactorEdit), static_cast<QWidget*>(uncertaintyColumn)})
      w->setEnabled(!transport && (w != hallFactorEdit || quantityKind->currentIndex() == 2));
  };
  connect(transportBox, &QGroupBox::toggled, this, transportOnly);
  hint = new QLabel(this);
  layout->addWidget(hint);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (Choice()) {
      accept();
    } else {
      hint->setText(transportBox->isChecked() ? tr("試料の寸法・電流・磁場は数値にしてください")
                                              : tr("ホール因子は正の数にしてください"));
    }
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  const auto hallOnly = [this] { hallFactorEdit->setEnabled(quantityKind->currentIndex() == 2); };
  connect(quantityKind, &QComboBox::currentIndexChanged, this, hallOnly);
  hallOnly();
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
  if (choice.quantity == TMeasuredQuantity::HallCoefficient) {
    const std::optional<double> factor = ParseDataNumber(hallFactorEdit->text().toStdString());
    if (!factor || !(*factor > 0)) return std::nullopt;
    choice.hallFactor = *factor;
  }
  return choice;
}

}  // namespace pnj
