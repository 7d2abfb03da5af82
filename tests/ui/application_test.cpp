#include <gtest/gtest.h>

#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include "ui/application.h"

namespace pnj {
namespace {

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

}  // namespace
}  // namespace pnj
