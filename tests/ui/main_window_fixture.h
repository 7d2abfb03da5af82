#pragma once

// The main window shown, its result table's cells and a folder for the files a test writes.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QHelpEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsTextItem>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolTip>

#include <cmath>

#include "core/messages.h"
#include "core/number_text.h"
#include "results/results_file.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/window/main_window.h"

namespace pnj {

class MainWindowTest : public ::testing::Test {
 protected:
  void Show() {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  const std::string& Cell(int column, int row) const { return form.ResultTable().GetCell(column, row); }

  int FilledDataCells() const {
    int filled = 0;
    for (int row = 1; row < TResultTable::RowCount; ++row) {
      for (int column = 0; column < TResultTable::ColCount; ++column)
        filled += Cell(column, row).empty() ? 0 : 1;
    }
    return filled;
  }

  std::string TempPath(const char* name) const { return QDir(folder.path()).filePath(name).toStdString(); }

  TScriptedDialogs dialogs;
  TMainWindow form{dialogs};
  QTemporaryDir folder;
};

}  // namespace pnj
