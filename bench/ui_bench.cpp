// The calculate command as the user meets it: parse, sweep, 400 cells, 300 chart points and the
// repaint of the visible chart, after 0, 10 and 100 earlier calculations on the same charts; and the
// preview of the band-diagram page; opening a workspace of 100; the lab report of one calculation.
#include <benchmark/benchmark.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "bench/silent_dialogs.h"
#include "tests/ui/main_window_parts.h"
#include "ui/pages/measurement_page.h"
#include "ui/window/main_window.h"
#include "workspace/workspace_file.h"

namespace pnj {
namespace {

// This thread's CPU time in seconds: on a shared, busy machine the wall time also counts the waits
// for a core, and the window does all its work on this one thread.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The index-th of distinct donor densities: the same input typed again would not add a calculation.
void TypeDistinctInput(TMainWindow& form, int index) {
  Parts(form).donorDensityEdit->setText(QStringLiteral("%1e14").arg(1 + index));
}

// Whether a widget inside the watched one was painted: the event loop repaints what a command
// changed, and a second paint of the same page would count the painting twice.
class TPaintWitness : public QObject {
 public:
  explicit TPaintWitness(QWidget* watched) : watched_(watched) { qApp->installEventFilter(this); }
  ~TPaintWitness() override { qApp->removeEventFilter(this); }
  bool Seen() const { return seen_; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && object->isWidgetType() &&
        (object == watched_ || watched_->isAncestorOf(static_cast<QWidget*>(object))))
      seen_ = true;
    return false;
  }

 private:
  QWidget* watched_;
  bool seen_ = false;
};

void CalculateAndRepaint(TMainWindow& form) {
  const TPaintWitness painted(Parts(form).pages->currentWidget());
  form.calculate();
  // Twice: what the first round posts (layouts of charts resized by it) is part of the command.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  // A platform whose event loop did not paint the page: paint it now.
  if (!painted.Seen()) benchmark::DoNotOptimize(Parts(form).pages->currentWidget()->grab());
}

// Times one calculate command (wall clock, and the thread's CPU as a counter) in a fresh window
// after a number of earlier ones, with the given page on screen (the last chart page when none).
void TimeCalculateCommand(benchmark::State& state, int earlier, bool bandPage) {
  TSilentDialogs dialogs;
  double cpu = 0;
  for (auto _ : state) {
    auto form = std::make_unique<TMainWindow>(dialogs);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) state.SkipWithError("window not exposed");
    if (bandPage) Parts(*form).pages->setCurrentWidget(Parts(*form).physicsPages->bandPage);
    for (int i = 0; i < earlier; ++i) {
      TypeDistinctInput(*form, i);
      form->calculate();
    }
    // Two rounds settle the first paint, the earlier points and the first resize of the charts on
    // pages not shown, which a fresh window owes once and a user never meets twice.
    for (int settle = 0; settle < 2; ++settle) {
      TypeDistinctInput(*form, earlier + settle);
      CalculateAndRepaint(*form);
    }
    TypeDistinctInput(*form, earlier + 2);

    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    CalculateAndRepaint(*form);
    cpu += ThreadCpuSeconds() - cpuStart;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
  }
  state.counters["thread_cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}

void BM_CalculateCommand(benchmark::State& state) {
  TimeCalculateCommand(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_CalculateCommand)
    ->Arg(0)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// The same with the band-diagram page on screen, after 100 earlier calculations: the three charts,
// the grid, and the two new pages with their curves, shading and caption.
void BM_CalculateCommandWithBandDiagram(benchmark::State& state) {
  TimeCalculateCommand(state, 100, true);
}
BENCHMARK(BM_CalculateCommandWithBandDiagram)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The slowest page of the window after a calculation with ΔEa1 = 9999999999999999999999999 meV, an
// acceptor level 1e22 eV deep: each page shown and painted. The limit is 100 ms.
void BM_SlowestPageOfAnExtremeInput(benchmark::State& state) {
  TSilentDialogs dialogs;
  TMainWindow form(dialogs);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("window not exposed");
  Parts(form).acceptorDepthEdit->setText("9999999999999999999999999");
  form.calculate();
  for (auto _ : state) {
    double slowest = 0;
    for (int page = 0; page < Parts(form).pages->count(); ++page) {
      const auto start = std::chrono::steady_clock::now();
      Parts(form).pages->setCurrentIndex(page);
      QCoreApplication::processEvents();
      benchmark::DoNotOptimize(Parts(form).pages->currentWidget()->grab());
      slowest =
          std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetIterationTime(slowest);
  }
}
BENCHMARK(BM_SlowestPageOfAnExtremeInput)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// One preview as the timer runs it (parse, sweep, both new pages) and the repaint of the band
// diagram, with 100 calculations kept.
void BM_PreviewUpdate(benchmark::State& state) {
  TSilentDialogs dialogs;
  auto form = std::make_unique<TMainWindow>(dialogs);
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) state.SkipWithError("window not exposed");
  Parts(*form).pages->setCurrentWidget(Parts(*form).physicsPages->bandPage);
  for (int i = 0; i < 100; ++i) {
    TypeDistinctInput(*form, i);
    form->calculate();
  }
  int typed = 0;
  double cpu = 0;
  for (auto _ : state) {
    // A different text each time, as typing gives.
    Parts(*form).donorDensityEdit->setText(QStringLiteral("1e%1").arg(13 + typed++ % 5));
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    form->updatePreview();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(Parts(*form).pages->currentWidget()->grab());
    cpu += ThreadCpuSeconds() - cpuStart;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
  }
  state.counters["thread_cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PreviewUpdate)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// "ワークスペースを開く…" of a file of 100 distinct calculations of mixed models, with the band page on
// screen: the read, every calculation made again, every view brought in line and the page repainted.
// The limit is one second.
class TOpeningDialogs : public TSilentDialogs {
 public:
  explicit TOpeningDialogs(std::string fileName) : fileName_(std::move(fileName)) {}
  std::optional<std::string> AskWorkspaceOpenFileName(const std::string&) override { return fileName_; }

 private:
  std::string fileName_;
};

void BM_OpenWorkspaceWithBandDiagram(benchmark::State& state) {
  char folder[] = "/tmp/pnj-bench-XXXXXX";
  if (::mkdtemp(folder) == nullptr) state.SkipWithError("no temporary folder");
  const std::string file = std::string(folder) + "/hundred.json";
  TWorkspaceDocument document;
  const char* const materials[] = {"default", "si", "ge", "gaas"};
  for (int k = 0; k < 100; ++k) {
    TModel model = *FindModelPreset(materials[k % 4]);
    if (k % 8 >= 4) model.statistics = TStatistics::FermiDirac;
    document.entries.push_back({{"39", std::to_string(k + 1) + "e14", "45", "1e11"}, model});
  }
  if (SaveWorkspaceFile(file, document)) state.SkipWithError("workspace not written");
  TOpeningDialogs dialogs(file);
  double cpu = 0;
  for (auto _ : state) {
    auto form = std::make_unique<TMainWindow>(dialogs);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) state.SkipWithError("window not exposed");
    Parts(*form).pages->setCurrentWidget(Parts(*form).physicsPages->bandPage);
    QCoreApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    form->openWorkspace();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    cpu += ThreadCpuSeconds() - cpuStart;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (Parts(*form).physicsPages->KeptCount() != 100) state.SkipWithError("not every calculation kept");
  }
  state.counters["thread_cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
  std::remove(file.c_str());
  ::rmdir(folder);
}
BENCHMARK(BM_OpenWorkspaceWithBandDiagram)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// "レポートを PDF で保存…" of one calculation: the five charts painted, the table laid out and the PDF
// written beside its target and renamed over it. The limit is one second.
void BM_LabReport(benchmark::State& state) {
  TSilentDialogs dialogs;
  auto form = std::make_unique<TMainWindow>(dialogs);
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) state.SkipWithError("window not exposed");
  form->calculate();
  char folder[] = "/tmp/pnj-bench-XXXXXX";
  if (::mkdtemp(folder) == nullptr) state.SkipWithError("no temporary folder");
  const std::string file = std::string(folder) + "/report.pdf";
  for (auto _ : state) {
    if (form->WriteLabReport(file)) state.SkipWithError("report not written");
  }
  std::remove(file.c_str());
  ::rmdir(folder);
}
BENCHMARK(BM_LabReport)->Iterations(10)->Unit(benchmark::kMillisecond);

// The same with the example Hall measurement and a three-parameter fit: two pages more, with the fit's
// chart and its residuals and the 40 rows of data. The fit is made once, before. The limit is one second.
void BM_LabReportWithFit(benchmark::State& state) {
  TSilentDialogs dialogs;
  auto form = std::make_unique<TMainWindow>(dialogs);
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) state.SkipWithError("window not exposed");
  form->calculate();
  std::ifstream example(PNJ_SOURCE_DIR "/examples/hall_measurement.csv", std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(example), {});
  TMeasuredDataResult read = ReadMeasuredData(text, {0, 1, 2}, TMeasuredQuantity::HallCoefficient);
  if (!read.data) state.SkipWithError("example data not read");
  form->Workspace().SetMeasured(std::move(read.data));
  Parts(*form).measurementPage->Fit();
  if (!form->Workspace().Fit()) state.SkipWithError("no fit");
  char folder[] = "/tmp/pnj-bench-XXXXXX";
  if (::mkdtemp(folder) == nullptr) state.SkipWithError("no temporary folder");
  const std::string file = std::string(folder) + "/report.pdf";
  for (auto _ : state) {
    if (form->WriteLabReport(file)) state.SkipWithError("report not written");
  }
  std::remove(file.c_str());
  ::rmdir(folder);
}
BENCHMARK(BM_LabReportWithFit)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pnj

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
