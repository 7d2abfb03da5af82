#pragma once

// One seeded random sequence of commands, edits, file answers, chart gestures and locale changes on
// a real window, with the plain model kept alongside it.
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "tests/ui/window_model/logging_dialogs.h"
#include "tests/ui/window_model/plain_model.h"
#include "ui/window/main_window.h"

namespace pnj::window_model {

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
bool SameBits(double a, double b);
std::string Text(double value);

inline const char* const kEarlierFile = "10 0.5 2e+16 3e+11\r\n";
inline const char* const kProcTarget = "/proc/pnjunction-model-results.txt";
inline const char* const kProcExisting = "/proc/version";

class TSequence {
 public:
  // A step: its description, then running it.
  using TStep = std::pair<std::string, std::function<void()>>;

  explicit TSequence(std::uint64_t seed);
  // Back to the C locale, told to the window, so that the decimal symbol is '.' for the tests after.
  ~TSequence();

  bool Ready() const { return scratch_.isValid() && window_ && window_->isVisible(); }

  // One random step.
  TStep NextStep();
  void Run(const std::function<void()>& step);
  void Check();

 private:
  // ---- Steps: inputs, calculations, results files and closing (sequence_input_steps.cpp) ----
  TStep EditStep();
  std::string RandomInput(bool density);
  void SetInput(int edit, const std::string& text, bool typed);
  TStep CalculateStep();
  // The button, or the command's function, picked at random.
  void Command(void (TMainWindow::*command)(), QPushButton* button);
  TStep SaveStep();
  TStep LoadStep();
  // Numbers in the forms a results file may hold, four to a line. One file in three also holds a
  // value whose cell text cannot be saved again ("INF", or a rounding past the largest double).
  std::string NumberTokens(int count);
  std::string BadToken();
  TStep CloseStep();

  // ---- Steps: charts, locale, pages and the workspace (sequence_window_steps.cpp) ----
  TStep ChartStep();
  void ChartGesture(int index, int gesture, int dx, int dy, int sx, int sy);
  TStep LocaleStep();
  TStep PageStep();
  // Keeping, removing and undoing calculations, the model, detached windows and colours per calculation.
  TStep WorkspaceStep();

  // ---- Checks (sequence_checks.cpp) ----
  // Every view shows exactly the kept calculations of the model, named alike.
  void CheckViews();
  void CheckChart(int index);
  void CheckFiles();

  // ---- Helpers ----
  void NewWindow();
  std::array<QLineEdit*, 4> Edits() const;
  std::array<TChart*, 3> Charts() const;
  std::array<QWidget*, 3> Pages() const;
  static TAxisRanges Ranges(const TChart* chart);

  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  // Workspace files live in a folder of their own, apart from the results files the checks compare.
  std::string WorkspacePath(const std::string& name) const {
    return workspaceScratch_.path().toStdString() + "/" + name;
  }
  int Pick(std::size_t count) { return static_cast<int>(random_() % count); }
  double Uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }

  std::mt19937_64 random_;
  QTemporaryDir scratch_;
  QTemporaryDir workspaceScratch_;
  std::string folder_;
  std::string procExisting_;
  TModel model_;
  TLoggingDialogs dialogs_;
  TCloseCounter closeCounter_;
  std::unique_ptr<TMainWindow> window_;
};

}  // namespace pnj::window_model
