#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>

#include <memory>

#include "tests/ui/both_languages_test.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

class PageMenuTest : public TShownWindowTest {
 protected:
  // One click: on the page's tab when it has one, else on its entry in the opened page menu.
  void ClickPage(int index) {
    QTabBar* bar = Parts(*form).pages->tabBar();
    if (bar->isTabVisible(index)) {
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
      return;
    }
    QMenu* menu = Parts(*form).pageMenu->menu();
    QAction* entry = Parts(*form).pageMenu->PageAction(index);
    ASSERT_NE(entry, nullptr);
    QTimer::singleShot(0, menu, [menu, entry] {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    });
    QTest::mouseClick(Parts(*form).pageMenu, Qt::LeftButton);
  }
};

TEST_P(PageMenuTest, EveryPageIsOneClickFromEveryPage) {
  QTabWidget* pages = Parts(*form).pages;
  ASSERT_EQ(pages->count(), 8);
  for (int from = 0; from < pages->count(); ++from) {
    for (int to = 0; to < pages->count(); ++to) {
      pages->setCurrentIndex(from);
      ClickPage(to);
      EXPECT_EQ(pages->currentIndex(), to) << "from " << from << " to " << to;
      EXPECT_EQ(Parts(*form).pageMenu->isChecked(), to >= 4);
      EXPECT_TRUE(Parts(*form).pageMenu->PageAction(to)->isChecked());
      if (to >= 4) {
        EXPECT_TRUE(Parts(*form).pageMenu->text().startsWith(pages->tabText(to))) << to;
      }
    }
  }
}

TEST_P(PageMenuTest, TabsFitWithoutScrollingOrSqueezing) {
  QTabBar* bar = Parts(*form).pages->tabBar();
  for (int from : {0, 3, 4, 7}) {
    Parts(*form).pages->setCurrentIndex(from);
    QTest::qWait(0);
    for (QToolButton* arrow : bar->findChildren<QToolButton*>()) EXPECT_FALSE(arrow->isVisible());
    int right = 0;
    for (int i = 0; i < bar->count(); ++i) {
      if (!bar->isTabVisible(i)) continue;
      EXPECT_GT(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i))) << i;
      EXPECT_GE(bar->tabRect(i).left(), right) << i;
      right = bar->tabRect(i).right();
    }
    EXPECT_LE(right, bar->width());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(bar->isTabVisible(i)) << i;
    // The menu button beside the tabs, fully inside the tab widget and covering none of them.
    const QRect button = Parts(*form).pageMenu->geometry();
    EXPECT_GT(button.left(), bar->mapTo(Parts(*form).pages, QPoint(right, 0)).x()) << from;
    EXPECT_LE(button.right(), Parts(*form).pages->width()) << from;
    EXPECT_GE(button.width(), Parts(*form).pageMenu->sizeHint().width()) << from;
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PageMenuTest, ::testing::Bool());

}  // namespace
}  // namespace pnj
