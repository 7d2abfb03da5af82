#pragma once

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lab/column_units.h"
#include "lab/data_table.h"
#include "lab/density_data.h"
#include "lab/transport_data.h"
#include "ui/dialogs/measured_data_choice.h"
#include "ui/dialogs/transport_columns_box.h"

namespace pnj {

// Every setting of the dialog as it was accepted, for the next file: its header decides whether the
// columns apply again (the same layout) or are guessed anew.
struct TMeasuredDataSettings {
  std::vector<std::string> header;
  int columnCount = 0;
  std::vector<int> indices;  // each combo box's index, in the dialog's order
  bool transport = false;
  QString hallFactor;
  std::array<QString, 5> geometry;
};

// The columns of a measured table: a preview of its first rows with how each will be read, the
// temperature column, one quantity column (n, p or R_H with the Hall factor r_H) and an optional column of
// standard uncertainties, each in its unit; or the transport box. The first choice is a guess from the
// headings and signs (lab/column_guess.h), or the last import's settings for a file of the same layout.
// "OK" reads the table with the choice and stays open with the reader's message when it is refused.
class TMeasuredDataDialog : public QDialog {
  Q_OBJECT

 public:
  TMeasuredDataDialog(const std::string& fileName, const TDataTable& table, QWidget* parent = nullptr,
                      const std::optional<TMeasuredDataSettings>& last = std::nullopt);

  // The choice; nothing while the Hall factor is not a positive number (or, for transport, a sample
  // field is not a number).
  std::optional<TMeasuredDataChoice> Choice() const;
  TMeasuredDataSettings Settings() const;

  QTableWidget* preview;  // the table's first rows, then how each is read
  QComboBox* temperatureColumn;
  QComboBox* temperatureUnit;  // K, °C
  QComboBox* quantityColumn;
  QComboBox* quantityKind;       // n, p, R_H
  QComboBox* quantityUnit;       // cm⁻³ or m⁻³; cm³/C or m³/C
  QComboBox* uncertaintyColumn;  // "なし" first
  QLineEdit* hallFactorEdit;
  QLabel* reading;  // what the reader understood, or why it refuses
  QLabel* hint;
  TTransportColumnsBox* transportBox;

 private:
  std::vector<QComboBox*> Combos() const;
  void Apply(const TMeasuredDataSettings& settings);
  void ShowReading();
  // The reader's message for the choice, empty when the table reads.
  QString Refusal() const;

  std::string fileName_;
  TDataTable table_;
  std::vector<TColumnUnit> fileUnits_;
};

}  // namespace pnj
