#pragma once

#include <QtCore/QHash>
#include <QtWidgets/QStyledItemDelegate>

namespace pnj {

// The lists of kept calculations wrap their entries; a list lays every entry out again on each
// change, which for a hundred entries measured each wrapped text again. The size of an entry depends
// only on its text and the width it wraps in, so it is measured once.
class TListEntryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  mutable QHash<QString, QSize> sizes_;
};

}  // namespace pnj
