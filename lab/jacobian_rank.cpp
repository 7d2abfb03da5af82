#include "lab/jacobian_rank.h"

#include <Eigen/SVD>

#include <algorithm>
#include <cmath>

namespace pnj {

std::vector<bool> UnseenParameters(const TMatrix& J) {
  const Eigen::Index n = J.rows(), p = J.cols();
  std::vector<bool> unseen(static_cast<std::size_t>(p), false);
  std::vector<double> norms(static_cast<std::size_t>(p));
  double largest = 0;
  for (Eigen::Index j = 0; j < p; ++j) {
    norms[j] = J.col(j).stableNorm();
    largest = std::max(largest, norms[j]);
  }
  if (!(largest > 0) || !std::isfinite(largest)) return std::vector<bool>(static_cast<std::size_t>(p), true);
  TMatrix A(n, p);
  for (Eigen::Index j = 0; j < p; ++j) {
    unseen[j] = norms[j] <= 1e-8 * largest;
    for (Eigen::Index i = 0; i < n; ++i) A(i, j) = unseen[j] ? 0 : J(i, j) / norms[j];
  }
  const Eigen::JacobiSVD<TMatrix> svd(A, Eigen::ComputeFullV);
  const TVector& s = svd.singularValues();  // largest first
  const TMatrix& V = svd.matrixV();
  const double top = s[0];
  for (Eigen::Index k = 0; k < s.size(); ++k) {
    if (s[k] > kSingularFraction * top) continue;
    for (Eigen::Index j = 0; j < p; ++j)
      if (!unseen[j] && std::fabs(V(j, k)) > 0.1) unseen[j] = true;
  }
  return unseen;
}

}  // namespace pnj
