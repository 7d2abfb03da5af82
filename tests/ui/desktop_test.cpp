#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtSvg/QSvgRenderer>
#include <QtTest/QTest>

#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

// The window after one calculation with the initial inputs, holeChart's page in front.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.calculate();
    QTest::qWait(20);
  }

  std::string Path(const char* name) const { return QDir(folder.path()).filePath(name).toStdString(); }

  int RedPixels(const QImage& image) const {
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        red += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
      }
    }
    return red;
  }

  TScriptedDialogs dialogs;
  TMainWindow form{dialogs};
  QTemporaryDir folder;
};

TEST_F(DesktopTest, WindowCarriesTheProgramIconFrom16To256Pixels) {
  const QList<QSize> sizes = form.windowIcon().availableSizes();
  for (int size : {16, 32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  EXPECT_FALSE(form.windowIcon().pixmap(32, 32).toImage().isNull());
}

// The default calculation's inputs as a picture's name gives them.
const QString kInputs = QStringLiteral("ΔEd1=39meV_Nd1=1e16_ΔEa1=45meV_Na1=1e11");
const std::string kHolePicture = ("正孔密度ｐ_" + kInputs + ".png").toStdString();

TEST_F(DesktopTest, ChartPictureIsWrittenAsPngOrSvgByTheSuffix) {
  TChart* chart = Parts(form).holeChart;
  dialogs.fileAnswers = {Path("holes.png"), Path("electrons.SVG")};
  chart->SaveImageAction()->trigger();

  const QImage png(QString::fromStdString(Path("holes.png")));
  ASSERT_FALSE(png.isNull());
  EXPECT_GE(png.width(), chart->width());
  EXPECT_GE(png.height(), chart->height());
  EXPECT_GT(RedPixels(png), 100);  // the hole-density line

  Parts(form).pages->setCurrentWidget(Parts(form).electronPage);
  QTest::qWait(20);
  Parts(form).electronChart->SaveImageAction()->trigger();
  const QString svgName = QString::fromStdString(Path("electrons.SVG"));
  QSvgRenderer svg(svgName);
  ASSERT_TRUE(svg.isValid());
  EXPECT_EQ(svg.viewBox(), QRect(QPoint(), Parts(form).electronChart->viewport()->size()));
  QFile svgFile(svgName);
  ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
  const QByteArray svgText = svgFile.readAll();
  EXPECT_TRUE(svgText.contains("1.0e+16"));
  EXPECT_TRUE(svgText.contains("n(T)[cm^-3]"));

  // The dialog offers what the chart shows, then the folder and format of the last picture.
  EXPECT_EQ(dialogs.askedWith,
            (std::vector<std::string>{
                kHolePicture, QDir(folder.path()).filePath("電子密度ｎ_" + kInputs + ".png").toStdString()}));
  EXPECT_TRUE(dialogs.errors.empty());

  // A cancelled dialog writes nothing.
  form.SaveChartImage(Parts(form).fermiLevelChart);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

// The measured-data pages' charts offer their picture in their own menu too, named as the page names them.
TEST_F(DesktopTest, LabPageChartsSaveTheirPictureFromTheirMenu) {
  TMeasurementPage& measurement = *Parts(form).measurementPage;
  TTransportPage& transport = *Parts(form).transportPage;
  const struct {
    QWidget* page;
    TChartFrame* chart;
    const char* name;
  } cases[] = {
      {measurement.page, measurement.chartView, "測定とフィット.png"},
      // Named by its value axis, as a chart the page gives no name.
      {measurement.page, measurement.residualView, "残差 ln.png"},
      {transport.page, transport.resistivityView, "抵抗率 ρ.png"},
      {transport.page, transport.hallView, "ホール係数 R_H.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Parts(form).pages->setCurrentWidget(c.page);
    QTest::qWait(20);
    ASSERT_EQ(c.chart->ContextMenu()->actions(), QList<QAction*>{c.chart->SaveImageAction()});
    EXPECT_EQ(c.chart->SaveImageAction()->text(), QStringLiteral("画像として保存…"));
    dialogs.askedWith.clear();
    dialogs.fileAnswers = {Path("lab.png")};
    c.chart->SaveImageAction()->trigger();
    // The first name alone, then in the folder of the picture before.
    const std::string offered = &c == cases ? c.name : QDir(folder.path()).filePath(c.name).toStdString();
    EXPECT_EQ(dialogs.askedWith, std::vector<std::string>{offered});
    const QImage png(QString::fromStdString(Path("lab.png")));
    EXPECT_GE(png.width(), c.chart->width());
    EXPECT_GE(png.height(), c.chart->height());
    EXPECT_TRUE(dialogs.errors.empty());
    QFile::remove(QString::fromStdString(Path("lab.png")));
  }
}

TEST_F(DesktopTest, FailedPictureWriteShowsOneMessageAndChangesNothing) {
  QDir(folder.path()).mkdir("taken.png");
  QFile existing(QString::fromStdString(Path("keep.txt")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("old");
  existing.close();

  const struct {
    std::string name;
    std::string message;
  } cases[] = {
      {Path("no-such-folder/chart.png"),
       "画像を保存できませんでした: フォルダ「" + Path("no-such-folder") + "」がありません."},
      {Path("taken.png"), "画像を保存できませんでした: 「" + Path("taken.png") + "」はフォルダです."},
      {Path("keep.txt"), "画像を保存できませんでした: ファイル名の拡張子は .png か .svg にしてください."},
  };
  TChart* chart = Parts(form).holeChart;
  const QStringList labels = chart->LeftAxis()->categoriesLabels();
  for (const auto& c : cases) {
    dialogs.errors.clear();
    dialogs.askedWith.clear();
    dialogs.fileAnswers = {c.name};
    chart->SaveImageAction()->trigger();
    EXPECT_EQ(dialogs.errors, std::vector<std::string>{c.message});
    EXPECT_TRUE(dialogs.informations.empty());
    EXPECT_FALSE(chart->IsUserRange());
    EXPECT_EQ(chart->LeftAxis()->categoriesLabels(), labels);
    EXPECT_EQ(chart->Series().Count(), 100u);
    // No picture was remembered: the next dialog offers the first name again.
    form.SaveChartImage(chart);
    EXPECT_EQ(dialogs.askedWith.back(), kHolePicture) << c.name;
  }
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            (QStringList{"keep.txt", "taken.png"}));
  ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
  EXPECT_EQ(existing.readAll(), "old");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(Path("taken.png"))).isDir());
}

TEST_F(DesktopTest, CtrlCCopiesTheSelectedCellsAsTabSeparatedLines) {
  Parts(form).pages->setCurrentWidget(Parts(form).resultsPage);
  TResultGrid* grid = Parts(form).resultGrid;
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
  form.clearResults();
  QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text().toStdString(), " \t \t \n \t \t \n");
}

}  // namespace
}  // namespace pnj
