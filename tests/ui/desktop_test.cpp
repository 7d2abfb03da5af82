#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pnj
