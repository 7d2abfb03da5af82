#include <gtest/gtest.h>

#include <QtWidgets/QListWidget>

#include "ui/pages/list_entry_delegate.h"

namespace pnj {
namespace {

// The remembered size of an entry is the size measured afresh, whatever the list went through:
// another width, another text in the same row, the same text again.
TEST(ListEntryDelegate, GivesTheSizeMeasuredAfreshForEachTextAndWidth) {
  QListWidget list;
  list.setWordWrap(true);
  list.setIconSize(QSize(24, 10));
  auto* delegate = new TListEntryDelegate(&list);
  list.setItemDelegate(delegate);
  const QStyledItemDelegate fresh;
  list.addItem(QStringLiteral("ΔEd1=39 meV, Nd1=1e16"));
  list.addItem(QStringLiteral("ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11 (Si, フェルミ・ディラック統計)"));
  const QModelIndex shortEntry = list.model()->index(0, 0);
  const QModelIndex longEntry = list.model()->index(1, 0);

  QStyleOptionViewItem option;
  option.initFrom(&list);
  option.features = QStyleOptionViewItem::WrapText;
  option.decorationSize = list.iconSize();
  const auto same = [&](const QModelIndex& index, int width) {
    option.rect = QRect(0, 0, width, 20);
    const QSize remembered = delegate->sizeHint(option, index);
    EXPECT_EQ(remembered, delegate->sizeHint(option, index));
    return remembered == fresh.sizeHint(option, index);
  };
  EXPECT_TRUE(same(shortEntry, 400));
  EXPECT_TRUE(same(longEntry, 400));
  // Narrower, the long entry takes more lines: a size kept by text alone would be too short.
  EXPECT_TRUE(same(longEntry, 120));
  EXPECT_GT(delegate->sizeHint(option, longEntry).height(), delegate->sizeHint(option, shortEntry).height());
  // The row's text replaced: the row's old size would be wrong.
  list.item(0)->setText(list.item(1)->text() + QStringLiteral(" / Ge"));
  EXPECT_TRUE(same(shortEntry, 120));
}

}  // namespace
}  // namespace pnj
