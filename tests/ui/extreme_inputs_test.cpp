// Accepted but extreme inputs: calculations, then every page and every detached chart window, twice.
// Whatever the data's range, the charts draw a bounded number of labels, ticks, grid lines, bands and
// areas, so the process's memory hardly grows and no page takes long to paint. The limits are generous
// (a count that follows the range grows memory by gigabytes, or never ends); speed is a benchmark's
// matter.
#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/model.h"
#include "tests/ui/main_window_parts.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/charts/chart.h"
#include "ui/charts/curve_chart.h"
#include "ui/window/main_window.h"

namespace pnj {
namespace {

// Growth a bounded drawing stays under. AddressSanitizer keeps freed memory in quarantine (256 MiB) and
// doubles what is in use; a count that follows the data's range needs gigabytes in either build.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kMostGrowthMiB = 1000;
#else
constexpr double kMostGrowthMiB = 150;
#endif

// The resident set of this process, in MiB.
double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Shows each page and paints the window and the detached windows at once; the slowest paint in ms.
double PaintEveryPage(TMainWindow& form, const std::vector<QWidget*>& detached) {
  double slowest = 0;
  for (int page = 0; page < Parts(form).pages->count(); ++page) {
    QElapsedTimer timer;
    timer.start();
    Parts(form).pages->setCurrentIndex(page);
    QCoreApplication::processEvents();
    form.repaint();
    slowest = std::max(slowest, static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  for (QWidget* window : detached) {
    QElapsedTimer timer;
    timer.start();
    window->repaint();
    slowest = std::max(slowest, static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return slowest;
}

// Every option of the model panel at least once: each material, both statistics, doping-dependent
// depths, degeneracy factors and both impurity scatterings of the mobility.
std::vector<TModel> EveryModelOption() {
  std::vector<TModel> models;
  int k = 0;
  for (const TModel& preset : ModelPresets()) {
    TModel model = preset;
    model.statistics = k % 2 == 1 ? TStatistics::FermiDirac : TStatistics::Boltzmann;
    model.dopingDependentDepths = k % 4 >= 2;
    if (k == 2) model.donorDegeneracy = model.acceptorDegeneracy = 4;
    if (k % 2 == 0) model.material.mobility.impurityScattering = TImpurityScattering::ConwellWeisskopf;
    models.push_back(model);
    ++k;
  }
  return models;
}

// One model a test, so that CTest runs them side by side.
class ExtremeInputs : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ExtremeInputs, DrawingStaysBoundedForEveryAcceptedInput) {
  // Each row changes one input of the default one (ΔEd1, Nd1, ΔEa1, Na1) to an extreme text.
  const struct {
    int input;
    const char* text;
  } extremes[] = {
      {0, "9999999999999999999999999"},
      {2, "9999999999999999999999999"},
      {0, "1e25"},
      {2, "1e25"},
      {0, "-1e25"},
      {2, "-1e25"},
      {0, "0"},
      {2, "0"},
      {0, "1e-300"},
      {2, "1e-300"},
      {1, "1e308"},
      {3, "1e308"},
      {1, "0"},
      {3, "0"},
      {1, "-1e16"},
      {3, "-1e16"},
  };
  {
    const TModel model = EveryModelOption().at(GetParam());
    SCOPED_TRACE(std::string(model.material.key) + " " + StatisticsKey(model.statistics) +
                 (model.dopingDependentDepths ? " doping-dependent" : ""));
    TScriptedDialogs dialogs;
    TMainWindow form(dialogs);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.SetModel(model);
    std::vector<QWidget*> detached;
    for (TChart* chart : {Parts(form).fermiLevelChart, Parts(form).electronChart, Parts(form).holeChart})
      detached.push_back(chart->OpenDetachedWindow());
    for (TCurveChart* chart :
         {Parts(form).physicsPages->bandChart, Parts(form).physicsPages->ionisationChart})
      detached.push_back(chart->OpenDetachedWindow());
    PaintEveryPage(form, detached);
    const double before = ResidentMiB();

    double slowest = 0;
    for (const auto& extreme : extremes) {
      QLineEdit* boxes[] = {Parts(form).donorDepthEdit, Parts(form).donorDensityEdit,
                            Parts(form).acceptorDepthEdit, Parts(form).acceptorDensityEdit};
      const char* defaults[] = {"39", "1e16", "45", "1e11"};
      for (int k = 0; k < 4; ++k)
        boxes[k]->setText(QString::fromUtf8(k == extreme.input ? extreme.text : defaults[k]));
      form.calculate();
      slowest = std::max(slowest, PaintEveryPage(form, detached));
      EXPECT_LT(ResidentMiB() - before, kMostGrowthMiB) << extreme.text << " in input " << extreme.input + 1;
    }
    // Every calculation kept: each page once more with all of them drawn.
    slowest = std::max(slowest, PaintEveryPage(form, detached));
    EXPECT_LT(ResidentMiB() - before, kMostGrowthMiB);
    EXPECT_LT(slowest, 2000.0);
    std::fprintf(stderr, "%s: %.0f -> %.0f MiB, slowest page %.0f ms\n", model.material.key.c_str(), before,
                 ResidentMiB(), slowest);
    for (QWidget* window : detached) window->close();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryModelOption, ExtremeInputs,
                         ::testing::Range(std::size_t{0}, EveryModelOption().size()));

}  // namespace
}  // namespace pnj
