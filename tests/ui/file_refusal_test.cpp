// Files the window and the headless report refuse before reading them through: a device, a pipe, a
// folder, a file over the cap, a workspace nested too deep. Each is told and changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QTranslator>
#include <QtTest/QTest>

#include <fstream>
#include <string>
#include <vector>

#include "tests/results/pipe_watchdog.h"
#include "tests/results/results_test_support.h"
#include "tests/ui/build_paths.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

using testing::TTempFolder;

// Over the data files' cap of 4 MiB.
void WriteLargeFile(const std::string& path) {
  // 4194305 bytes, one over the cap. The stream is a temporary that closes at the end of the
  // statement, so the whole file is written before anyone opens it.
  std::ofstream(path, std::ios::binary) << std::string(4 * 1024 * 1024 + 1, '1');
}

// Each file is offered twice, as a measured curve and as transport data, and both ways must give
// the same single message and leave the workspace without data.
TEST(WindowFileRefusal, DataThatIsNoRegularFileOrTooLargeIsTold) {
  const TTempFolder folder;
  // Opening a pipe for reading normally blocks until a writer appears, and this one has no writer.
  // The refusal therefore has to come from the kind of file, not from trying to read it.
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  WriteLargeFile(folder / "large.csv");
  TScriptedDialogs dialogs;
  TMainWindow form(dialogs);
  TTransportColumns transport;
  transport.resistiveKind = TResistiveColumn::Resistivity;
  transport.resistive = 1;
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {"/dev/zero", "ファイル '/dev/zero' は通常のファイルではありません"},
      {folder / "fifo", "ファイル '" + folder / "fifo" + "' は通常のファイルではありません"},
      {folder.Path().string(), "ファイル '" + folder.Path().string() + "' は通常のファイルではありません"},
      {folder / "large.csv", "ファイル '" + folder / "large.csv" + "' は 4 MiB より大きいです"},
  };
  for (const auto& c : cases) {
    for (const bool asTransport : {false, true}) {
      SCOPED_TRACE(c.file + (asTransport ? " as transport" : ""));
      // The scripted dialogs collect messages across calls; without clearing, the comparison with
      // exactly one message would fail from the second round on.
      dialogs.errors.clear();
      // The answer is queued before the page asks for it. The optional transport columns decide
      // which of the two kinds of data is requested.
      dialogs.measuredAnswers.push_back(
          TMeasuredDataChoice{c.file,
                              {0, 1, -1},
                              TMeasuredQuantity::Electrons,
                              1,
                              asTransport ? std::optional<TTransportColumns>(transport) : std::nullopt,
                              {}});
      Parts(form).measurementPage->OpenMeasuredData();
      EXPECT_EQ(dialogs.errors, std::vector<std::string>{c.message});
      EXPECT_FALSE(form.Workspace().Measured());
      EXPECT_FALSE(form.Workspace().Transport());
    }
  }
}

// Nesting is limited to 64 levels, and the message must give the byte at which level 65 opens. The
// brackets are balanced, so depth is what is wrong with these files, not a missing end.
TEST(WindowFileRefusal, DeepWorkspacesAreToldAndChangeNothing) {
  const TTempFolder folder;
  TScriptedDialogs dialogs;
  TMainWindow form(dialogs);
  // Gives the window a calculation to lose, so that the unchanged count at the end means
  // something.
  form.calculate();
  const std::size_t kept = form.Workspace().Calculations().size();
  const struct {
    std::string file;
    std::string text;
    // Counted from 0. In key-after.json the object is level 1 and its first five bytes precede the
    // brackets; brackets at bytes 5 to 67 open levels 2 to 64, so byte 68 is one too many. In
    // million.json bytes 0 to 63 open the 64 levels and byte 64 exceeds them.
    std::size_t offset;
  } cases[] = {
      {folder / "key-after.json",
       R"({"a":)" + std::string(50000, '[') + std::string(50000, ']') + R"(,"b":1})", 68},
      {folder / "million.json", std::string(1000000, '[') + std::string(1000000, ']'), 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::ofstream(c.file, std::ios::binary) << c.text;
    dialogs.errors.clear();
    dialogs.informations.clear();
    dialogs.fileAnswers = {c.file};
    form.openWorkspace();
    // Errors and informations are joined, so the test accepts either kind of dialog but insists on
    // one message in total.
    std::vector<std::string> told = dialogs.errors;
    told.insert(told.end(), dialogs.informations.begin(), dialogs.informations.end());
    // Must stop here on failure, because the next check reads the first element.
    ASSERT_EQ(told.size(), 1u);
    // Searched for as a part of the message, which leaves the text around it free.
    EXPECT_NE(told[0].find("ワークスペースファイル '" + c.file + "' は入れ子が深すぎます（上限 64 段、" +
                           std::to_string(c.offset) + " バイト目）"),
              std::string::npos)
        << told[0];
    EXPECT_EQ(form.Workspace().Calculations().size(), kept);
  }
}

// "結果ファイルの表示" and "ワークスペースを開く…" open only a regular file and say why after the open
// failure, in the window's language; a file over their cap of 16 MiB gets its reader's message.
TEST(WindowFileRefusal, ResultsAndWorkspacesThatAreNoRegularFileOrTooLargeAreTold) {
  const TTempFolder folder;
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string large = folder / "large.txt";
  // 16777217 spaces, one byte over the cap. With no number among them, the results reader reaches
  // its limit after 0 numbers, as the expected message says.
  std::ofstream(large, std::ios::binary) << std::string(16 * 1024 * 1024 + 1, ' ');
  TScriptedDialogs dialogs;
  TMainWindow form(dialogs);
  form.calculate();
  // One cell of the table stands for the displayed results; it is compared after every refusal.
  const std::string cell = form.ResultTable().GetCell(2, 50);
  const std::size_t kept = form.Workspace().Calculations().size();
  ASSERT_TRUE(form.Workspace().Shown());

  // As each dialog shows them: a results file that cannot be opened is told as information, every other
  // failure through the error display, which ends a text with a full stop where it has none.
  enum class TReader { Results, Workspace };
  struct TCase {
    TReader reader;
    std::string file;
    // Tells which list receives the message; the other one must stay empty.
    bool information;
    std::string japanese;
    std::string english;
  };
  const std::string notRegular = "ファイルのオープンに失敗しました（通常のファイルではありません）";
  const std::string notRegularEnglish = "The file could not be opened (not a regular file)";
  std::vector<TCase> cases;
  for (const std::string& file : {std::string("/dev/zero"), fifo, folder.Path().string()}) {
    // In Japanese the error text carries a final "." that the information text lacks; the English
    // texts are expected without one.
    cases.push_back({TReader::Results, file, true, notRegular, notRegularEnglish});
    cases.push_back({TReader::Workspace, file, false, notRegular + ".", notRegularEnglish});
  }
  // This file opens normally and fails only while being read, so it is reported as an error and
  // not as information like the rows above.
  cases.push_back(
      {TReader::Results, large, false,
       "結果ファイルを読み込めませんでした: 数値を 0 個読んだところで読み取りの上限 16 MiB "
       "に達しました（400 個が必要です）.",
       "Could not read the results file: after 0 numbers, the reading limit of 16 MiB was reached "
       "(400 are needed)"});
  cases.push_back({TReader::Workspace, large, false,
                   "ワークスペースファイル '" + large + "' は大きすぎます（上限 16 MiB）.",
                   "The workspace file '" + large + "' is too large (the limit is 16 MiB)"});

  QTranslator english;
  ASSERT_TRUE(LoadEnglishTranslation(english));
  for (const bool inEnglish : {false, true}) {
    UseWindowLanguage(inEnglish ? TLanguage::English : TLanguage::Japanese, english);
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.reader == TReader::Results ? "results " : "workspace ") + c.file +
                   (inEnglish ? " in English" : ""));
      dialogs.errors.clear();
      dialogs.informations.clear();
      dialogs.fileAnswers = {c.file};
      // Created for each case before the window opens the file. Stop() must return false; true
      // means the reader got stuck on the pipe.
      testing::TPipeWatchdog watchdog(fifo);
      if (c.reader == TReader::Results) {
        form.loadResults();
      } else {
        form.openWorkspace();
      }
      EXPECT_FALSE(watchdog.Stop()) << "blocked on the pipe";
      const std::vector<std::string> told{inEnglish ? c.english : c.japanese};
      EXPECT_EQ(dialogs.informations, c.information ? told : std::vector<std::string>{});
      EXPECT_EQ(dialogs.errors, c.information ? std::vector<std::string>{} : told);
      EXPECT_EQ(form.ResultTable().GetCell(2, 50), cell);
      EXPECT_EQ(form.Workspace().Calculations().size(), kept);
      EXPECT_TRUE(form.Workspace().Shown());
    }
  }
  // The loop above uses only EXPECT, so this line is reached even after failures and the English
  // translation does not stay active for later tests.
  UseWindowLanguage(TLanguage::Japanese, english);
}

// pnjunction --report --data: refused at once (exit 1), no report written, whatever the file is.
TEST(WindowFileRefusal, TheReportRefusesDataThatIsNoRegularFileOrTooLarge) {
  const TTempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  WriteLargeFile(folder / "large.csv");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The program runs as a separate process and takes its language from the environment. This
  // setting gives the Japanese messages expected below; a LANGUAGE inherited from the caller could
  // choose another language, hence its removal.
  environment.insert("LANG", "C.UTF-8");
  environment.remove("LANGUAGE");
  const std::string report = folder / "report.pdf";
  for (const std::string& data :
       {std::string("/dev/zero"), folder / "fifo", folder.Path().string(), folder / "large.csv"}) {
    SCOPED_TRACE(data);
    const TProcessRun run = RunProgram(
        QString::fromUtf8(test::kProgramPath),
        {"--report", QString::fromStdString(report), "--data", QString::fromStdString(data), "--fit", "nd"},
        environment);
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    // Only the opening words that the "not a regular file" and "larger than 4 MiB" messages have
    // in common, with the path between them.
    EXPECT_NE(run.err.find("ファイル '" + data + "' は"), std::string::npos) << run.err;
    // The path is shared by all rounds, so a report written by one would show up here at once.
    EXPECT_FALSE(std::filesystem::exists(report));
  }
}

// pnjunction --report --workspace: a file refused unread is a file that cannot be read (exit 1), told in
// the report's language, and no report is written.
TEST(WindowFileRefusal, TheReportRefusesWorkspacesThatAreNoRegularFileOrTooLarge) {
  const TTempFolder folder;
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string large = folder / "large.json";
  std::ofstream(large, std::ios::binary) << std::string(16 * 1024 * 1024 + 1, ' ');
  QProcessEnvironment japanese = QProcessEnvironment::systemEnvironment();
  japanese.insert("LANG", "C.UTF-8");
  japanese.remove("LANGUAGE");
  // Copied from the Japanese environment, so the two differ in nothing but LANG and LANGUAGE.
  QProcessEnvironment english = japanese;
  english.insert("LANG", "en_GB.UTF-8");
  english.insert("LANGUAGE", "en");
  const struct {
    std::string file;
    std::string japanese;
    std::string english;
  } cases[] = {
      {"/dev/zero", "ファイルのオープンに失敗しました（通常のファイルではありません）",
       "The file could not be opened (not a regular file)"},
      {fifo, "ファイルのオープンに失敗しました（通常のファイルではありません）",
       "The file could not be opened (not a regular file)"},
      {folder.Path().string(), "ファイルのオープンに失敗しました（通常のファイルではありません）",
       "The file could not be opened (not a regular file)"},
      {large, "ワークスペースファイル '" + large + "' は大きすぎます（上限 16 MiB）",
       "The workspace file '" + large + "' is too large (the limit is 16 MiB)"},
  };
  const std::string report = folder / "report.pdf";
  for (const auto& c : cases) {
    for (const bool inEnglish : {false, true}) {
      SCOPED_TRACE(c.file + (inEnglish ? " in English" : ""));
      // The pipe is reached by its path, so this also covers the child process started below.
      testing::TPipeWatchdog watchdog(fifo);
      const TProcessRun run = RunProgram(
          QString::fromUtf8(test::kProgramPath),
          {"--report", QString::fromStdString(report), "--workspace", QString::fromStdString(c.file)},
          inEnglish ? english : japanese);
      EXPECT_FALSE(watchdog.Stop()) << "blocked on the pipe";
      EXPECT_EQ(run.exitStatus, 1) << run.err;
      // The program's name in front and the line break behind pin the whole line: unlike the
      // Japanese error dialogs, the console adds no full stop.
      EXPECT_NE(run.err.find("pnjunction: " + (inEnglish ? c.english : c.japanese) + "\n"), std::string::npos)
          << run.err;
      EXPECT_FALSE(std::filesystem::exists(report));
    }
  }
}

}  // namespace
}  // namespace pnj
