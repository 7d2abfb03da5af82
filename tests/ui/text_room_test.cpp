// Every caption and note of the window against its room, in both languages: a line that does not fit is
// drawn cut with its whole text on hover, a wrapped one fits its height or says all in its tooltip.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <memory>
#include <string>

#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/pages/elided_label.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

// What is wrong with the label's text in its room; empty when it fits or is cut with the whole on hover.
std::string RoomFault(const QLabel& label) {
  const QString text = label.text();
  const QRect room = label.contentsRect();
  const bool onHover = label.toolTip().contains(text);
  if (const auto* elided = qobject_cast<const TElidedLabel*>(&label))
    return !elided->Elided() || onHover ? std::string() : "cut without its text on hover";
  const QFontMetrics metrics = label.fontMetrics();
  if (label.wordWrap()) {
    const int height =
        metrics.boundingRect(room, static_cast<int>(label.alignment()) | Qt::TextWordWrap, text).height();
    return height <= room.height() || onHover
               ? std::string()
               : "wraps to " + std::to_string(height) + " px in " + std::to_string(room.height()) + " px";
  }
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const int width = metrics.horizontalAdvance(line);
    if (width > room.width() && !onHover)
      return std::to_string(width) + " px wide in " + std::to_string(room.width()) + " px";
  }
  return {};
}

class TextRoomTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      ASSERT_TRUE(LoadEnglishTranslation(english));
      QCoreApplication::installTranslator(&english);
    }
    form = std::make_unique<TMainWindow>(dialogs);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    form.reset();
    QCoreApplication::removeTranslator(&english);
  }

  // Shows every page and measures each label shown there.
  void ExpectEveryTextInItsRoom(const char* state) {
    for (int page = 0; page < Parts(*form).pages->count(); ++page) {
      Parts(*form).pages->setCurrentIndex(page);
      QCoreApplication::processEvents();
      for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        EXPECT_EQ(RoomFault(*label), "")
            << state << ", page " << Parts(*form).pages->tabText(page).toStdString() << ": \""
            << label->text().toStdString() << '"';
      }
    }
  }

  void Calculate(const char* model, const char* depth, const char* density, bool fermiDirac = false) {
    TModel chosen = *FindModelPreset(model);
    if (fermiDirac) chosen.statistics = TStatistics::FermiDirac;
    form->SetModel(chosen);
    Parts(*form).donorDepthEdit->setText(QString::fromUtf8(depth));
    Parts(*form).donorDensityEdit->setText(QString::fromUtf8(density));
    form->calculate();
  }

  QTranslator english;
  TScriptedDialogs dialogs;
  std::unique_ptr<TMainWindow> form;
};

TEST_P(TextRoomTest, EveryCaptionAndNoteFitsOrIsWholeOnHover) {
  ExpectEveryTextInItsRoom("at start");
  form->calculate();
  ExpectEveryTextInItsRoom("default calculation");
  // Degenerate and past the Mott density: the longest regime captions and notes.
  Calculate("gaas", "5.8", "1e19", true);
  ExpectEveryTextInItsRoom("GaAs, Fermi-Dirac, 1e19 beside the default");
  Calculate("si", "45", "1e19");
  ExpectEveryTextInItsRoom("Si, Boltzmann, 1e19");
  Calculate("ge", "12", "1e18");
  ExpectEveryTextInItsRoom("Ge, 1e18");
  form->Workspace().RemoveAll();
  Calculate("si", "45", "0");
  ExpectEveryTextInItsRoom("Si, undoped");
  Parts(*form).donorDensityEdit->setText(QStringLiteral("1,5e16"));
  form->updatePreview();
  ExpectEveryTextInItsRoom("an input that does not convert");
}

INSTANTIATE_TEST_SUITE_P(Languages, TextRoomTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "English" : "Japanese"; });

}  // namespace
}  // namespace pnj
