#include "lab/jacobian_rank.h"

#include <gtest/gtest.h>

#include <vector>

namespace pnj {
namespace {

// Columns as given; each row one residual.
std::vector<bool> Unseen(const std::vector<std::vector<double>>& rows) {
  TMatrix J(rows.size(), rows[0].size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) J(i, j) = rows[i][j];
  return UnseenParameters(J);
}

// A parameter the residuals do not see, alone or only as a combination with another, is unseen; the
// others are not, whatever their scale.
TEST(JacobianRank, NamesWhatTheResidualsCannotTellApart) {
  struct TCase {
    const char* name;
    std::vector<std::vector<double>> rows;
    std::vector<bool> unseen;
  };
  const std::vector<TCase> cases = {
      {"independent, scales apart",
       {{1, 0, 3e6}, {0, 2, 1e6}, {1, 1, 0}, {2, 0, 1e6}},
       {false, false, false}},
      {"a zero column", {{1, 0, 2}, {0, 0, 1}, {1, 0, 0}}, {false, true, false}},
      {"two in proportion", {{1, 2, 0}, {2, 4, 1}, {3, 6, 0}, {1, 2, 2}}, {true, true, false}},
      {"a third the sum of two", {{1, 0, 1}, {0, 1, 1}, {1, 1, 2}, {2, 1, 3}}, {true, true, true}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Unseen(c.rows), c.unseen);
  }
}

}  // namespace
}  // namespace pnj
