#include "tests/ui/window_model/sequence.h"
#include "tests/ui/main_window_parts.h"

#include <gtest/gtest.h>

#include <QtCore/QEvent>
#include <QtCore/QLocale>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pnj::window_model {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::string Text(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

TSequence::TSequence(std::uint64_t seed) : random_(seed) {
  QLocale::setDefault(QLocale::c());
  folder_ = scratch_.path().toStdString();
  std::filesystem::create_directory(Path("folder"));
  WriteBytes(Path("a.txt"), kEarlierFile);
  model_.files["a.txt"] = kEarlierFile;
  procExisting_ = ReadBytes(kProcExisting);
  NewWindow();
}

TSequence::~TSequence() {
  QLocale::setDefault(QLocale::c());
  if (!window_) return;
  window_->removeEventFilter(&closeCounter_);
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(window_.get(), &change);
}

TSequence::TStep TSequence::NextStep() {
  const int kind = Pick(140);
  if (kind < 25) return EditStep();
  if (kind < 40) return CalculateStep();
  if (kind < 51) return SaveStep();
  if (kind < 63) return LoadStep();
  if (kind < 68) {
    return {"clear", [this] {
              Command(&TMainWindow::clearResults, Parts(*window_).clearButton);
              model_.Clear();
            }};
  }
  if (kind < 73) return CloseStep();
  if (kind < 88) return ChartStep();
  if (kind < 95) return LocaleStep();
  if (kind < 100) return PageStep();
  return WorkspaceStep();
}

void TSequence::Run(const std::function<void()>& step) {
  model_.dialogs.clear();
  dialogs_.log.clear();
  step();
}

void TSequence::NewWindow() {
  if (window_) window_->removeEventFilter(&closeCounter_);
  window_.reset();
  window_ = std::make_unique<TMainWindow>(dialogs_);
  window_->installEventFilter(&closeCounter_);
  model_.FreshWindow();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
}

std::array<QLineEdit*, 4> TSequence::Edits() const {
  return {Parts(*window_).donorDepthEdit, Parts(*window_).donorDensityEdit, Parts(*window_).acceptorDepthEdit,
          Parts(*window_).acceptorDensityEdit};
}
std::array<TChart*, 3> TSequence::Charts() const {
  return {Parts(*window_).fermiLevelChart, Parts(*window_).electronChart, Parts(*window_).holeChart};
}
std::array<QWidget*, 3> TSequence::Pages() const {
  return {Parts(*window_).fermiLevelPage, Parts(*window_).electronPage, Parts(*window_).holePage};
}
TAxisRanges TSequence::Ranges(const TChart* chart) {
  return {chart->BottomAxis()->min(), chart->BottomAxis()->max(), chart->LeftAxis()->min(),
          chart->LeftAxis()->max()};
}

}  // namespace pnj::window_model
