// Saved pictures: the caption's share of the height, the plot left to the axes, the name offered.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "tests/ui/main_window_fixture.h"
#include "tests/ui/main_window_parts.h"
#include "ui/charts/picture_name.h"

namespace pnj {
namespace {

TEST(PictureName, QuantityThenTheInputsAsOneWordSafeOnEveryFileSystem) {
  const struct {
    const char* quantity;
    const char* inputs;
    const char* stem;
  } cases[] = {
      {"電子密度ｎ", "ΔEd1=39 meV, Nd1=1e16, ΔEa1=45 meV, Na1=1e11",
       "電子密度ｎ_ΔEd1=39meV_Nd1=1e16_ΔEa1=45meV_Na1=1e11"},
      {"Band diagram", "ΔEd1=39 meV, Nd1=1e19, ΔEa1=45 meV, Na1=1e11 (Si, Fermi-Dirac)",
       "Band diagram_ΔEd1=39meV_Nd1=1e19_ΔEa1=45meV_Na1=1e11_Si_Fermi-Dirac"},
      {"バンド図", "Nd1=1e14 / Nd1=1e15", "バンド図_Nd1=1e14~Nd1=1e15"},
      {"バンド図",
       "ΔEd1=39 meV, Nd1=1e15, Na1=1e11 / ΔEd1=39 meV, Nd1=5e15, Na1=1e11 / ΔEd1=39 meV, Nd1=2e16, Na1=1e11",
       "バンド図_Nd1=1e15~Nd1=2e16_ΔEd1=39meV_Na1=1e11"},
      // "/" and ":" part values; the other forbidden characters go.
      {"p", "a/b\\c:d*e?f\"g<h>i|j", "p_a_bc_defghij"},
      {"Ef", "", "Ef"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PictureFileStem(QString::fromUtf8(c.quantity), QString::fromUtf8(c.inputs)).toStdString(),
              c.stem)
        << c.inputs;
  // A family's long list is cut, never at a separator.
  QString many;
  for (int k = 0; k < 40; ++k) many += QStringLiteral("Nd1=1e%1 / ").arg(k);
  const QString stem = PictureFileStem(QStringLiteral("n"), many);
  EXPECT_LE(stem.size(), 100);
  EXPECT_FALSE(stem.endsWith(QLatin1Char('_')));
}

TEST_F(MainWindowTest, APictureCaptionTakesAFifthOfTheHeightAtMostAndLeavesThePlotItsAxes) {
  Show();
  // Twelve calculations: a caption of twelve inputs.
  for (int k = 0; k < 12; ++k) {
    Parts(form).donorDensityEdit->setText(QStringLiteral("%1e15").arg(k + 1));
    form.calculate();
  }
  TCurveChart* band = Parts(form).physicsPages->bandChart->OpenDetachedWindow();
  for (const QSize size : {QSize(420, 300), QSize(900, 640), QSize(300, 200)}) {
    for (const bool large : {false, true}) {
      band->resize(size);
      if (large != (band->TextScale() > 1)) band->LargeTextAction()->trigger();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(band));
      QCoreApplication::processEvents();
      band->ShowPictureCaption();
      ASSERT_NE(band->PictureCaptionItem(), nullptr);
      const double height = band->chart()->size().height();
      EXPECT_LE(band->PictureCaptionItem()->boundingRect().height(), height / 5)
          << size.width() << "x" << size.height() << (large ? " large" : "");
      // Wrapped to the width, not one long line.
      EXPECT_LE(band->PictureCaptionItem()->boundingRect().width(), band->chart()->size().width());
      EXPECT_GE(band->chart()->plotArea().height(), height / 3) << size.width() << "x" << size.height();
      band->HidePictureCaption();
    }
  }
  band->close();
}

}  // namespace
}  // namespace pnj
