#pragma once

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

#include <optional>
#include <string>

#include "lab/data_table.h"
#include "lab/measured_data.h"
#include "lab/transport_data.h"
#include "ui/dialogs/transport_columns_box.h"

namespace pnj {

// What the column dialog chose for one file.
struct TMeasuredDataChoice {
  std::string fileName;
  TDataColumns columns;
  TMeasuredQuantity quantity = TMeasuredQuantity::Electrons;
  double hallFactor = 1;
  // Set when the table is read as transport (ρ, R_H) instead of one density.
  std::optional<TTransportColumns> transport;
  TTransportReadOptions transportRead;
};

// The columns of a measured table: a preview of its first rows, the temperature column, one quantity
// column (n, p or R_H with the Hall factor r_H) and an optional column of standard uncertainties.
class TMeasuredDataDialog : public QDialog {
  Q_OBJECT

 public:
  TMeasuredDataDialog(const std::string& fileName, const TDataTable& table, QWidget* parent = nullptr);

  // The choice; nothing while the Hall factor is not a positive number (or, for transport, a sample
  // field is not a number).
  std::optional<TMeasuredDataChoice> Choice() const;

  QTableWidget* preview;
  QComboBox* temperatureColumn;
  QComboBox* quantityColumn;
  QComboBox* quantityKind;       // n, p, R_H
  QComboBox* uncertaintyColumn;  // "なし" first
  QLineEdit* hallFactorEdit;
  QLabel* hint;
  TTransportColumnsBox* transportBox;

 private:
  std::string fileName_;
};

}  // namespace pnj
