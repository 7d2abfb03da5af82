#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

// One QApplication for every test; listing the tests (CTest's discovery) needs no display.
int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
