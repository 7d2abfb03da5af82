#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/messages.h"

namespace pnj {
namespace {

TEST(ErrorDisplayText, AppendsAFullStopOnlyAfterCharactersAboveIt) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"", ""},
      {"'abc' は浮動小数点数ではありません", "'abc' は浮動小数点数ではありません."},
      {"浮動小数点数のオーバーフロー", "浮動小数点数のオーバーフロー."},
      {"ends in a stop.", "ends in a stop."},
      {"(37 回)", "(37 回)"},
      {"bracket)", "bracket)"},
      {"bang!", "bang!"},
      {"dash-", "dash-"},     // 0x2D, just below "."
      {"slash/", "slash/."},  // 0x2F, just above "."
      {"digit 9", "digit 9."},
      {"A", "A."},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorDisplayText(c.message), c.shown) << c.message;
}

TEST(ApplicationTitle, FolderRemovedCutAtFirstDotRestLowerCase) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"/work/main/build/ui/pnjunction", "pnjunction"},
      {"SAMPLE.EXE", "Sample"},
      {"/opt/tools/My.Tool.bin", "My"},
      {"/opt/ÄRGER", "Ärger"},
      {"/opt/.hidden", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ApplicationTitleFor(QString::fromUtf8(c.path)).toStdString(), c.title) << c.path;
}

TEST(QtTranslation, DialogButtonsInJapaneseAndNothingForALanguageWithoutOne) {
  QTranslator japanese;
  ASSERT_TRUE(LoadQtTranslation(japanese, QLocale(QLocale::Japanese, QLocale::Japan)));
  EXPECT_EQ(japanese.translate("QPlatformTheme", "Cancel").toStdString(), "キャンセル");
  QTranslator none;
  EXPECT_FALSE(LoadQtTranslation(none, QLocale::c()));
}

TEST(SweepMessages, OneMessageEachWithCountAndTemperatureRanges) {
  EXPECT_EQ(RangeErrorMessage(37), "exp: OVERFLOW error (37 回)");

  std::vector<double> upFrom80;
  for (double t = 80; t <= 1000; t += 10) upFrom80.push_back(t);
  EXPECT_TRUE(UnconvergedMessage(upFrom80).ends_with(": 80〜1000 K"));
  EXPECT_TRUE(UnconvergedMessage({170, 180, 190, 600, 620}).ends_with(": 170〜190, 600, 620 K"));
  EXPECT_TRUE(UnconvergedMessage({310}).ends_with(": 310 K"));
}

}  // namespace
}  // namespace pnj
