// Opens the window, runs the calculate command and saves a picture of each page, for looking at.
// Usage: ui_screenshots [folder]   (default /tmp/pnj-shots)
#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdio>

#include "tests/ui/scripted_dialogs.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/pnj-shots");
  QDir().mkpath(folder);

  pnj::TScriptedDialogs dialogs;
  pnj::TMainWindow form(dialogs);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  form.grab().save(folder + QStringLiteral("/0-start.png"));
  form.pages->setCurrentIndex(0);
  QTest::qWait(50);
  form.grab().save(folder + QStringLiteral("/0-start-chart1.png"));

  form.calculate();
  for (int page = 0; page < form.pages->count(); ++page) {
    form.pages->setCurrentIndex(page);
    QTest::qWait(50);
    form.grab().save(folder + QStringLiteral("/%1-page%2.png").arg(page + 1).arg(page + 1));
  }
  for (const auto& text : dialogs.errors) std::printf("error: %s\n", text.c_str());
  for (const auto& text : dialogs.informations) std::printf("information: %s\n", text.c_str());
  return 0;
}
