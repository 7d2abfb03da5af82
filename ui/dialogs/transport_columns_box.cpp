#include "ui/dialogs/transport_columns_box.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include "ui/dialogs/column_name.h"

namespace pnj {
TTransportColumnsBox::TTransportColumnsBox(const TDataTable& table, QWidget* parent)
    : QGroupBox(tr("輸送データ (ρ, R_H) として読む"), parent) {
  setObjectName("TransportColumnsBox");
  setCheckable(true);
  setChecked(false);
  auto* form = new QFormLayout(this);
  const auto columnBox = [&] {
    auto* box = new QComboBox(this);
    box->addItem(tr("なし"));
    for (int c = 0; c < table.columnCount; ++c) box->addItem(ColumnName(table, c));
    return box;
  };
  resistiveColumn = columnBox();
  resistiveKind = new QComboBox(this);
  resistiveKind->addItems({tr("抵抗率 ρ [Ω cm]"), tr("導電率 σ [S/cm]"), tr("試料電圧 U [V]")});
  resistiveUncertainty = columnBox();
  hallColumn = columnBox();
  hallKind = new QComboBox(this);
  hallKind->addItems({tr("ホール係数 R_H [cm^3/C]"), tr("ホール電圧 U_H [V]")});
  hallUncertainty = columnBox();
  temperatureUnit = new QComboBox(this);
  temperatureUnit->addItems({tr("K"), tr("°C")});
  // A table of T, ρ, R_H is the common layout: start there.
  if (table.columnCount >= 2) resistiveColumn->setCurrentIndex(2);
  if (table.columnCount >= 3) hallColumn->setCurrentIndex(3);
  form->addRow(tr("ρ の列"), resistiveColumn);
  form->addRow(tr("ρ の量"), resistiveKind);
  form->addRow(tr("ρ の不確かさの列"), resistiveUncertainty);
  form->addRow(tr("R_H の列"), hallColumn);
  form->addRow(tr("R_H の量"), hallKind);
  form->addRow(tr("R_H の不確かさの列"), hallUncertainty);
  form->addRow(tr("温度の単位"), temperatureUnit);
  auto* sample = new QHBoxLayout();
  const QString names[5] = {tr("d [m]"), tr("w [m]"), tr("l [m]"), tr("I [A]"), tr("B [T]")};
  for (int k = 0; k < 5; ++k) {
    geometry[k] = new QLineEdit(this);
    geometry[k]->setPlaceholderText(names[k]);
    geometry[k]->setToolTip(names[k]);
    sample->addWidget(geometry[k]);
  }
  form->addRow(tr("試料 (電圧の列に)"), sample);
}

std::optional<std::pair<TTransportColumns, TTransportReadOptions>> TTransportColumnsBox::Choice(
    int temperatureColumn) const {
  if (!isChecked()) return std::nullopt;
  TTransportColumns columns;
  columns.temperature = temperatureColumn;
  columns.resistive = resistiveColumn->currentIndex() - 1;
  if (columns.resistive >= 0) {
    columns.resistiveKind = static_cast<TResistiveColumn>(resistiveKind->currentIndex() + 1);
    columns.resistiveUncertainty = resistiveUncertainty->currentIndex() - 1;
  }
  columns.hall = hallColumn->currentIndex() - 1;
  if (columns.hall >= 0) {
    columns.hallKind = static_cast<THallColumn>(hallKind->currentIndex() + 1);
    columns.hallUncertainty = hallUncertainty->currentIndex() - 1;
  }
  TTransportReadOptions read;
  read.unit = temperatureUnit->currentIndex() == 1 ? TTemperatureUnit::Celsius : TTemperatureUnit::Kelvin;
  double* fields[5] = {&read.geometry.thickness, &read.geometry.width, &read.geometry.length,
                       &read.geometry.current, &read.geometry.field};
  for (int k = 0; k < 5; ++k) {
    const std::string text = geometry[k]->text().trimmed().toStdString();
    if (text.empty()) continue;
    const std::optional<double> value = ParseDataNumber(text);
    if (!value) return std::nullopt;
    *fields[k] = *value;
  }
  return std::make_pair(columns, read);
}

}  // namespace pnj
