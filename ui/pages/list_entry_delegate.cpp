#include "ui/pages/list_entry_delegate.h"

namespace pnj {
namespace {

// Entries come and go with the calculations; a few thousand sizes are far more than a page lists.
constexpr qsizetype kMostSizes = 4096;

}  // namespace

QSize TListEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The font, icon size and wrapping are the list's and never change; the width and text do.
  const QString key =
      QString::number(option.rect.width()) + QLatin1Char('\n') + index.data(Qt::DisplayRole).toString();
  if (const auto found = sizes_.constFind(key); found != sizes_.constEnd()) return *found;
  if (sizes_.size() >= kMostSizes) sizes_.clear();
  const QSize size = QStyledItemDelegate::sizeHint(option, index);
  sizes_.insert(key, size);
  return size;
}

}  // namespace pnj
