#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "options/report_options.h"

#include "core/messages.h"
#include "ui/dialogs/user_dialogs.h"
#include "ui/window/application.h"
#include "ui/window/headless_report.h"
#include "ui/window/main_window.h"

// One command-line option, --report, writes the lab report without a window; otherwise QApplication
// takes its own arguments and the rest are ignored.
int main(int argc, char* argv[]) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool report = pnj::AsksForReport(arguments);
  pnj::TReportOptionsParse reportParse;
  if (report) {
    // Its refusals, before any window language is known, speak as pnjunction-sweep does: English for an
    // English locale, Japanese otherwise.
    pnj::SetMessageLanguage(pnj::LanguageOfEnvironment());
    reportParse = pnj::ParseReportOptions(arguments);
    if (reportParse.options.help) {
      std::fputs(pnj::ReportUsage().c_str(), stdout);
      return 0;
    }
    if (!reportParse.error.empty()) {
      std::fprintf(stderr, "pnjunction: %s\n%s", reportParse.error.c_str(), pnj::ReportUsage().c_str());
      return 2;
    }
    // No window is shown, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  // Qt's own texts (file dialogs, message-box buttons, edit menus) in the window's language, not the
  // system's: Japanese under "C" too; English needs no file, it is Qt's own.
  QTranslator qtTexts;
  if (pnj::LoadQtTranslation(qtTexts, pnj::WindowLocale(QLocale::system().uiLanguages())))
    QCoreApplication::installTranslator(&qtTexts);
  // The program's own texts are Japanese; English replaces them for a user whose language is English.
  QTranslator programTexts;
  if (pnj::PrefersEnglish(QLocale::system().uiLanguages()) && pnj::LoadEnglishTranslation(programTexts))
    pnj::UseWindowLanguage(pnj::TLanguage::English, programTexts);
  const QString title = pnj::ApplicationTitleFor(QCoreApplication::applicationFilePath());
  QCoreApplication::setApplicationName(title);
  QGuiApplication::setDesktopFileName(QStringLiteral("pnjunction"));
  QApplication::setWindowIcon(pnj::ApplicationIcon());
  if (report) return pnj::RunHeadlessReport(reportParse.options);
  pnj::TQtUserDialogs dialogs(title);
  try {
    pnj::TMainWindow mainWindow(dialogs);
    dialogs.SetDialogParent(&mainWindow);
    mainWindow.show();
    QApplication::exec();
  } catch (const std::exception& e) {
    dialogs.SetDialogParent(nullptr);
    dialogs.ShowError(pnj::ErrorDisplayText(e.what()));
  }
  // Closing the window by any path ends the program normally.
  return 0;
}
