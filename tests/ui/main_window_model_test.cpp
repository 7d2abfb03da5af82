// Seeded random sequences of commands, edits, file answers, chart gestures and locale changes, with
// the window compared after every step against a plain model that the test keeps itself.
// PNJ_MODEL_SEED=<n> replays one seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/ui/window_model/sequence.h"

namespace pnj {
namespace {

using window_model::TSequence;

// One CTest test per seed, so they run side by side.
class MainWindowModelTest : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(MainWindowModelTest, RandomSequencesKeepTheWindowEqualToTheModel) {
  constexpr int kSteps = 60;
  std::uint64_t seed = GetParam();
  if (const char* chosen = std::getenv("PNJ_MODEL_SEED")) seed = std::strtoull(chosen, nullptr, 10);

  SCOPED_TRACE("seed " + std::to_string(seed) + " (PNJ_MODEL_SEED=" + std::to_string(seed) + " replays it)");
  TSequence sequence(seed);
  ASSERT_TRUE(sequence.Ready());
  std::string steps;
  for (int step = 1; step <= kSteps; ++step) {
    auto [description, run] = sequence.NextStep();
    steps += "\n  " + std::to_string(step) + ". " + description;
    SCOPED_TRACE("steps so far:" + steps);
    sequence.Run(run);
    sequence.Check();
    if (HasFailure()) return;  // the first differing step is the one worth reading
  }
}

// 214 saves a workspace with a fraction under one decimal symbol and opens it under the other.
INSTANTIATE_TEST_SUITE_P(Seeds, MainWindowModelTest, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 214));

}  // namespace
}  // namespace pnj
