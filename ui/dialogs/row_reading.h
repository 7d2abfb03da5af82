#pragma once

#include <QtCore/QString>

#include "lab/data_reading.h"
#include "lab/data_table.h"
#include "ui/dialogs/measured_data_choice.h"

// How the column dialog's choice reads the table: the whole of it (what was understood, or why it is
// refused) and each preview row ("T = 299.15 K, R_H = 7260 cm³/C", the point it leaves out, its error), in
// the window's language.
namespace pnj {

struct TChoiceRead {
  TDataError error;
  TDataReading reading;
  std::size_t points = 0;
};

TChoiceRead ReadWithChoice(const TDataTable& table, const TMeasuredDataChoice& choice);

QString ReadingText(const TDataTable& table, const TMeasuredDataChoice& choice);
QString RowReadingText(const TDataTable& table, const TDataRow& row, const TMeasuredDataChoice& choice);

}  // namespace pnj
