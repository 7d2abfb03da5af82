#pragma once

#include <vector>

#include "lab/linear_algebra.h"

// Which free parameters of a least-squares fit the data leave open, read off the Jacobian at the solution.
namespace pnj {

// Singular values of the column-scaled Jacobian below this fraction of the largest: a direction the data
// do not see (|correlation| beyond 1 - 5e-9).
inline constexpr double kSingularFraction = 1e-4;

// Parameters the Jacobian cannot see: a column of (near) zeros, or a share in a direction whose singular
// value is negligible once the columns are scaled to unit length.
std::vector<bool> UnseenParameters(const TMatrix& J);

}  // namespace pnj
