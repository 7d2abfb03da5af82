#pragma once

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <memory>

#include "core/calculation.h"
#include "tests/results/results_test_support.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/window/main_window.h"

namespace pnj {

// A window shown for the lab report's tests, with a folder for what they write; skipped without the
// tools that read a PDF back.
class LabReportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_POPPLER();
    Open();
  }
  void Open() {
    form = std::make_unique<TMainWindow>(dialogs);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void Calculate(const TInputTexts& texts) {
    QLineEdit* edits[] = {Parts(*form).donorDepthEdit, Parts(*form).donorDensityEdit,
                          Parts(*form).acceptorDepthEdit, Parts(*form).acceptorDensityEdit};
    for (int i = 0; i < 4; ++i) edits[i]->setText(QString::fromStdString(texts[i]));
    form->calculate();
  }

  testing::TTempFolder folder;
  TScriptedDialogs dialogs;
  std::unique_ptr<TMainWindow> form;
};

}  // namespace pnj
