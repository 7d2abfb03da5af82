// Every caption and note of the window against its room, in both languages: a line that does not fit is
// drawn cut with its whole text on hover, a wrapped one fits its height or says all in its tooltip.
#include <gtest/gtest.h>

#include <QtCharts/QChartView>
#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtTest/QTest>
#include <QtWidgets/QGraphicsTextItem>
#include <QtWidgets/QLabel>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/pages/elided_label.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"
#include "ui/window/title_fit.h"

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

// The axis titles of a chart that Qt Charts draws cut, for want of room along the plot.
std::vector<std::string> CutAxisTitles(const QChartView& view) {
  QStringList drawn;
  for (const QGraphicsItem* item : view.scene()->items()) {
    const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
    if (text != nullptr && text->isVisible()) drawn.append(text->toPlainText());
  }
  std::vector<std::string> cut;
  for (const QAbstractAxis* axis : view.chart()->axes()) {
    if (axis->isVisible() && axis->isTitleVisible() && !axis->titleText().isEmpty() &&
        !drawn.contains(axis->titleText()))
      cut.push_back(axis->titleText().toStdString());
  }
  return cut;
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

  // Shows every page and measures each label shown there, and the axis titles of the pages after the grid's.
  void ExpectEveryTextInItsRoom(const char* state) {
    for (int page = 0; page < Parts(*form).pages->count(); ++page) {
      Parts(*form).pages->setCurrentIndex(page);
      QCoreApplication::processEvents();
      const std::string where =
          std::string(state) + ", page " + Parts(*form).pages->tabText(page).toStdString();
      for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        EXPECT_EQ(RoomFault(*label), "") << where << ": \"" << label->text().toStdString() << '"';
      }
      if (page < 4) continue;
      for (const QChartView* view : Parts(*form).pages->widget(page)->findChildren<QChartView*>()) {
        for (const std::string& title : CutAxisTitles(*view))
          ADD_FAILURE() << where << ": \"" << title << "\" cut";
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
  // The lists at their longest, the charts above them at their smallest.
  for (int kept = 1; kept <= 12; ++kept) Calculate("si", "45", std::to_string(kept).append("e15").c_str());
  ExpectEveryTextInItsRoom("a dozen calculations");
}

TEST_P(TextRoomTest, TheTitleStandsClearOfTheTabControl) {
  const QLabel* title = Parts(*form).titleLabel;
  EXPECT_EQ(RoomFault(*title), "");
  EXPECT_LE(title->geometry().right() + 8, Parts(*form).pages->x()) << title->geometry().right();
  EXPECT_EQ(title->pos(), QPoint(80, 16));
  // The Japanese title is as the window has always shown it; only a longer one is set smaller.
  if (!GetParam()) {
    EXPECT_EQ(title->font(), form->font());
  } else {
    EXPECT_GE(title->font().pixelSize(), kSmallestTitlePixels);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, TextRoomTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "English" : "Japanese"; });

}  // namespace
}  // namespace pnj
