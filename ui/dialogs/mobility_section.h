#pragma once

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

#include <vector>

#include "core/mobility.h"

namespace pnj {

// The model panel's impurity-scattering numbers (core/mobility.h), behind a "詳細…" button and closed at
// first, so that the panel looks as it did: the scattering model, and the rows of the numbers it uses
// (Arora: μmin, Nref and a of each carrier; Conwell–Weisskopf: the conductivity masses and εr).
class TMobilitySection : public QWidget {
  Q_OBJECT

 public:
  explicit TMobilitySection(QWidget* parent);

  void Fill(const TMobilityModel& mobility, char decimalSymbol);
  // The scattering and every number, read into `mobility`. The first field that holds no number, with
  // the error text; else nullptr.
  QLineEdit* Read(TMobilityModel& mobility, char decimalSymbol, QString& error) const;
  // The first shown field whose number the model cannot use, and why; nullptr when all are usable.
  // `lastEdited` decides which of μmin and μL(300 K) is at fault when μmin is not the lower.
  QLineEdit* Problem(const TMobilityModel& mobility, const QLineEdit* lastEdited, QString& problem) const;
  // The row's caption of one of the section's fields.
  QString Caption(const QLineEdit* field) const;
  bool IsOpen() const { return toggle->isChecked(); }
  void SetOpen(bool open);

  QToolButton* toggle;  // "詳細…"
  QWidget* body;        // what the toggle shows and hides
  QComboBox* scatteringBox;
  QLineEdit* electronMinimumEdit;
  QLineEdit* holeMinimumEdit;
  QLineEdit* electronReferenceEdit;
  QLineEdit* holeReferenceEdit;
  QLineEdit* electronSteepnessEdit;
  QLineEdit* holeSteepnessEdit;
  QLineEdit* electronConductivityMassEdit;
  QLineEdit* holeConductivityMassEdit;
  QLineEdit* permittivityEdit;

 signals:
  // A field or the scattering changed by the user (not by Fill).
  void Edited(QLineEdit* field);

 private:
  struct TRow {
    QLabel* label;
    QLineEdit* edit;
    TImpurityScattering usedBy;
    double& (*value)(TMobilityModel&);
  };
  // Shows the rows of the scattering chosen.
  void ShowRows();
  TImpurityScattering Scattering() const;

  std::vector<TRow> rows_;
  bool filling_ = false;
};

}  // namespace pnj
