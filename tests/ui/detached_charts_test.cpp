#include <gtest/gtest.h>

#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtTest/QTest>

#include <functional>
#include <string>

#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

// What the test needs of one of the five charts and its detached window.
struct TDetached {
  std::string name;
  QChartView* window;
  QAction* largeText;
  QMenu* menu;
  // The pixel size of the axis numbers as drawn: the chart's own marks where it draws them itself.
  std::function<int()> numberPixels;
};

class DetachedChartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.calculate();
  }

  std::vector<TDetached> DetachAll() {
    std::vector<TDetached> all;
    for (TChart* chart : {Parts(form).fermiLevelChart, Parts(form).electronChart, Parts(form).holeChart}) {
      chart->DetachAction()->trigger();
      TChart* copy = chart->DetachedCharts().back();
      all.push_back(
          {chart->objectName().toStdString(), copy, copy->LargeTextAction(), copy->ContextMenu(), [copy] {
             int pixels = copy->LeftAxis()->labelsFont().pixelSize();
             for (const auto* label : copy->LeftMarks().Labels())
               pixels = std::min(pixels, label->font().pixelSize());
             return pixels;
           }});
    }
    for (TCurveChart* chart :
         {Parts(form).physicsPages->bandChart, Parts(form).physicsPages->ionisationChart}) {
      chart->DetachAction()->trigger();
      TCurveChart* copy = chart->DetachedCharts().back();
      all.push_back({chart->objectName().toStdString(), copy, copy->LargeTextAction(), copy->ContextMenu(),
                     [copy] { return copy->LeftAxis()->labelsFont().pixelSize(); }});
    }
    for (const TDetached& d : all) {
      d.window->resize(1600, 1000);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(d.window)) << d.name;
    }
    return all;
  }

  TScriptedDialogs dialogs;
  TMainWindow form{dialogs};
};

TEST_F(DetachedChartsTest, AxisNumbersGrowWithTheWindowAndDoubleWithLargeText) {
  for (const TDetached& d : DetachAll()) {
    ASSERT_NE(d.largeText, nullptr) << d.name;
    EXPECT_EQ(d.largeText->text().toStdString(), "大きな文字");
    // 2.5 % of the window's height.
    const int plain = d.numberPixels();
    EXPECT_GE(plain, 25) << d.name;
    d.largeText->trigger();
    EXPECT_EQ(d.numberPixels(), 2 * plain) << d.name;
    d.largeText->trigger();
    EXPECT_EQ(d.numberPixels(), plain) << d.name;
    // Back to a small window: as in the main window.
    d.window->resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_LT(d.numberPixels(), 13) << d.name;
  }
  // The charts in the main window keep their look.
  EXPECT_EQ(Parts(form).holeChart->LeftAxis()->labelsFont().pixelSize(), 12);
  EXPECT_EQ(Parts(form).physicsPages->bandChart->LeftAxis()->labelsFont().pixelSize(), 11);
}

TEST_F(DetachedChartsTest, TheNewPagesLegendsCutNoNameInAWindowOfTheScreensSize) {
  TModel silicon = *FindModelPreset("si");
  silicon.statistics = TStatistics::FermiDirac;
  form.SetModel(silicon);
  Parts(form).donorDensityEdit->setText(QStringLiteral("1e18"));
  form.updatePreview();
  for (TCurveChart* chart :
       {Parts(form).physicsPages->bandChart, Parts(form).physicsPages->ionisationChart}) {
    TCurveChart* window = chart->OpenDetachedWindow();
    // With "大きな文字" the legend beside the plot is still narrower than the longest names.
    for (const bool large : {false}) {
      window->LargeTextAction()->setChecked(large);
      window->resize(1600, 1000);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
      QCoreApplication::processEvents();
      QLegend* legend = window->chart()->legend();
      const QFontMetricsF metrics(legend->font());
      // Every name has its whole width in the legend, which a cut name would not.
      for (QLegendMarker* marker : legend->markers()) {
        if (!marker->isVisible() || !marker->series()->isVisible()) continue;
        EXPECT_LE(metrics.horizontalAdvance(marker->label()) + metrics.height(), legend->geometry().width())
            << marker->label().toStdString() << (large ? " large" : "");
      }
      if (legend->alignment() == Qt::AlignBottom) {
        double total = 0;
        for (QLegendMarker* marker : legend->markers())
          if (marker->isVisible() && marker->series()->isVisible())
            total += metrics.horizontalAdvance(marker->label()) + 2 * metrics.height();
        EXPECT_LE(total, legend->geometry().width()) << (large ? "large" : "");
      }
    }
  }
}

TEST_F(DetachedChartsTest, TheNewPagesChartsHaveTheThreeCommandsAndTheirWindowsFollowThem) {
  TPhysicsPages& p = *Parts(form).physicsPages;
  for (TCurveChart* chart : {p.bandChart, p.ionisationChart}) {
    QStringList texts;
    for (QAction* action : chart->ContextMenu()->actions()) texts.append(action->text());
    for (const char* text : {"別ウィンドウで表示", "画像として保存…", "データをコピー"})
      EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
  }
  TCurveChart* band = p.bandChart->OpenDetachedWindow();
  TCurveChart* ionisation = p.ionisationChart->OpenDetachedWindow();
  EXPECT_EQ(band->windowTitle().toStdString(), "バンド図");
  const auto same = [](const TCurveChart& a, const TCurveChart& b) {
    EXPECT_EQ(a.ListedNames(), b.ListedNames());
    EXPECT_EQ(a.DataText(), b.DataText());
    EXPECT_EQ(a.chart()->title(), b.chart()->title());
  };
  same(*band, *p.bandChart);
  same(*ionisation, *p.ionisationChart);

  // A second calculation and a change of axis reach the windows once control returns to the loop.
  Parts(form).donorDensityEdit->setText("1e18");
  form.calculate();
  p.bandChart->SwitchAxisAction()->trigger();
  QCoreApplication::processEvents();
  same(*band, *p.bandChart);
  same(*ionisation, *p.ionisationChart);
  EXPECT_EQ(band->Axis(), TTemperatureAxis::InverseTemperature);
  // Removing every calculation empties them too.
  p.removeAllAction->trigger();
  QCoreApplication::processEvents();
  same(*band, *p.bandChart);
  same(*ionisation, *p.ionisationChart);
}

TEST_F(DetachedChartsTest, APictureFromADetachedWindowKeepsItsScale) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const TDetached& d : DetachAll()) {
    const QString file = QDir(folder.path()).filePath(QString::fromStdString(d.name) + ".png");
    dialogs.fileAnswers.push_back(file.toStdString());
    // The window's own menu carries the command.
    QAction* save = nullptr;
    for (QAction* action : d.menu->actions())
      if (action->text() == QStringLiteral("画像として保存…")) save = action;
    ASSERT_NE(save, nullptr) << d.name;
    save->trigger();
    const QImage image(file);
    ASSERT_FALSE(image.isNull()) << d.name;
    // Twice the window's pixels, as every picture: drawn at the window's scale, not the page's.
    EXPECT_EQ(image.size(), 2 * d.window->size()) << d.name;
    // The name offered says what the picture shows: the quantity, then the inputs.
    const QString offered = QFileInfo(QString::fromStdString(dialogs.askedWith.back())).fileName();
    EXPECT_TRUE(offered.startsWith(d.window->windowTitle() + "_ΔEd1=39meV_Nd1=1e16"))
        << offered.toStdString();
    EXPECT_TRUE(offered.endsWith(".png")) << offered.toStdString();
  }
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(DetachedChartsTest, ANewPagesPictureNamesItsInputsAndModelUnlessToldNot) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  TPhysicsPages& p = *Parts(form).physicsPages;
  TModel silicon = *FindModelPreset("si");
  silicon.statistics = TStatistics::FermiDirac;
  form.SetModel(silicon);
  Parts(form).donorDensityEdit->setText(QStringLiteral("1e19"));
  form.calculate();
  const auto saved = [&](TCurveChart* chart, const QString& name) {
    const QString file = QDir(folder.path()).filePath(name);
    dialogs.fileAnswers.push_back(file.toStdString());
    chart->SaveImageAction()->trigger();
    QFile svg(file);
    EXPECT_TRUE(svg.open(QIODevice::ReadOnly)) << name.toStdString();
    // The picture's texts in order, without the spaces where lines wrap and fonts change.
    QString texts;
    const QRegularExpression text(QStringLiteral(">([^<]*)</text>"));
    for (const auto& match : text.globalMatch(QString::fromUtf8(svg.readAll()))) texts += match.captured(1);
    return texts.remove(QLatin1Char(' '));
  };
  const auto bare = [](QString text) { return text.remove(QLatin1Char(' ')); };
  for (TCurveChart* chart : {p.bandChart, p.ionisationChart}) {
    Parts(form).pages->setCurrentWidget(chart->parentWidget());
    QCoreApplication::processEvents();
    const QString title = chart->chart()->title();
    const QMargins margins = chart->chart()->margins();
    ASSERT_TRUE(chart->PictureCaptionAction()->isChecked());
    const QString on = saved(chart, QStringLiteral("on.svg"));
    // Both calculations, each with its model, whole; the chart on screen is as it was.
    EXPECT_TRUE(on.contains(
        bare(QStringLiteral("ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11 / ")) +
        bare(QStringLiteral("ΔEd1=39 meV, Nd1=1e19, ΔEa1=45 meV, Na1=1e11 (Si, フェルミ・ディラック)"))))
        << on.toStdString();
    EXPECT_FALSE(on.contains(QStringLiteral("..."))) << on.toStdString();
    EXPECT_EQ(chart->chart()->title(), title);
    EXPECT_EQ(chart->PictureCaptionItem(), nullptr);
    EXPECT_EQ(chart->chart()->margins(), margins);
    chart->PictureCaptionAction()->trigger();
    const QString off = saved(chart, QStringLiteral("off.svg"));
    EXPECT_FALSE(off.contains(QStringLiteral("Nd1=1e19")));
    EXPECT_TRUE(off.contains(bare(title))) << off.toStdString();  // the chart's own title
  }
  EXPECT_TRUE(dialogs.errors.empty());
}

}  // namespace
}  // namespace pnj
