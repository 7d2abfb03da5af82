#include "ui/dialogs/column_name.h"

namespace pnj {

QString ColumnName(const TDataTable& table, int column) {
  const QString number = QString::number(column + 1);
  if (column < static_cast<int>(table.header.size()) && !table.header[column].empty())
    return number + ": " + QString::fromStdString(table.header[column]);
  return number;
}

}  // namespace pnj
