// Start-up and memory of the window program, each measured in a fresh process:
//   ui_startup            runs the children below several times and prints the medians
//   ui_startup --shown    prints the seconds from its own start until the window is first shown
//   ui_startup --rss      prints the peak resident memory in MB after 100 calculations
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/silent_dialogs.h"
#include "tests/ui/main_window_parts.h"
#include "ui/window/main_window.h"

extern char** environ;

namespace {

double MonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

int Child(int argc, char** argv, bool measureMemory) {
  QApplication application(argc, argv);
  pnj::TSilentDialogs dialogs;
  pnj::TMainWindow form(dialogs);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  QCoreApplication::processEvents();
  if (!measureMemory) {
    std::printf("%.9f\n", MonotonicSeconds());
    return 0;
  }
  for (int i = 0; i < 100; ++i) {
    form.calculate();
    QCoreApplication::processEvents();
  }
  Parts(form).pages->currentWidget()->grab();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.1f\n", usage.ru_maxrss / 1024.0);
  return 0;
}

// Runs this program with one option and returns what it printed as a number, with the time it
// was started.
double RunChild(const char* self, const char* option, double& startedAt) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  char* childArgv[] = {const_cast<char*>(self), const_cast<char*>(option), nullptr};
  pid_t child = 0;
  startedAt = MonotonicSeconds();
  if (posix_spawn(&child, self, &actions, nullptr, childArgv, environ) != 0) std::exit(1);
  close(pipeEnds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.empty()) {
    std::fprintf(stderr, "ui_startup %s failed\n", option);
    std::exit(1);
  }
  return std::strtod(output.c_str(), nullptr);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--shown") return Child(argc, argv, false);
  if (argc > 1 && std::string(argv[1]) == "--rss") return Child(argc, argv, true);

  std::vector<double> shown;
  for (int run = 0; run < 9; ++run) {
    double startedAt = 0;
    const double shownAt = RunChild(argv[0], "--shown", startedAt);
    shown.push_back(shownAt - startedAt);
  }
  double startedAt = 0;
  const double peakMegabytes = RunChild(argv[0], "--rss", startedAt);
  std::printf("%-44s %14.1f\n", "window first shown after process start [ms]", Median(shown) * 1000);
  std::printf("%-44s %14.1f\n", "peak RSS after 100 calculations [MB]", peakMegabytes);
  return 0;
}
