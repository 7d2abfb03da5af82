#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>

#include "tests/ui/scripted_dialogs.h"
#include "ui/form1.h"

namespace pnj {
namespace {

// The window after one calculation with the initial inputs, Chart3's page in front.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Button1Click();
    QTest::qWait(20);
  }

  TScriptedDialogs dialogs;
  TForm1 form{dialogs};
};

TEST_F(DesktopTest, WindowCarriesTheProgramIconFrom16To256Pixels) {
  const QList<QSize> sizes = form.windowIcon().availableSizes();
  for (int size : {16, 32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  EXPECT_FALSE(form.windowIcon().pixmap(32, 32).toImage().isNull());
}

TEST_F(DesktopTest, CtrlCCopiesTheSelectedCellsAsTabSeparatedLines) {
  form.PageControl1->setCurrentWidget(form.TabSheet4);
  TStringGrid* grid = form.StringGrid1;
  grid->setFocus();
  QTest::qWait(20);
  const TResultGridModel* model = grid->Model();
  // Grid rows 1 and 2, columns 1 to 3: a click, then a shift-click on the opposite corner.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(model->index(0, 0)).center());
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    grid->visualRect(model->index(1, 2)).center());
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text().toStdString(),
            "1.090869140625\t60.2342187411572\t0\n"
            "1.09844970703125\t303821282477.924\t2.74275793605007E-260\n");

  // The texts as shown, also the single spaces of cleared cells.
  form.Button5Click();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text().toStdString(), " \t \t \n \t \t \n");
}

}  // namespace
}  // namespace pnj
