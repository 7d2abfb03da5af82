#include "lab/jacobian_rank.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_linalg.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>

namespace pnj {

std::vector<bool> UnseenParameters(const gsl_matrix* J) {
  const std::size_t n = J->size1, p = J->size2;
  std::vector<bool> unseen(p, false);
  std::vector<double> norms(p);
  double largest = 0;
  for (std::size_t j = 0; j < p; ++j) {
    gsl_vector_const_view column = gsl_matrix_const_column(J, j);
    norms[j] = gsl_blas_dnrm2(&column.vector);
    largest = std::max(largest, norms[j]);
  }
  if (!(largest > 0) || !std::isfinite(largest)) return std::vector<bool>(p, true);
  gsl_matrix* A = gsl_matrix_alloc(n, p);
  for (std::size_t j = 0; j < p; ++j) {
    unseen[j] = norms[j] <= 1e-8 * largest;
    for (std::size_t i = 0; i < n; ++i)
      gsl_matrix_set(A, i, j, unseen[j] ? 0 : gsl_matrix_get(J, i, j) / norms[j]);
  }
  gsl_matrix* V = gsl_matrix_alloc(p, p);
  gsl_vector* s = gsl_vector_alloc(p);
  gsl_vector* work = gsl_vector_alloc(p);
  gsl_linalg_SV_decomp(A, V, s, work);
  const double top = gsl_vector_get(s, 0);
  for (std::size_t k = 0; k < p; ++k) {
    if (gsl_vector_get(s, k) > kSingularFraction * top) continue;
    for (std::size_t j = 0; j < p; ++j)
      if (!unseen[j] && std::fabs(gsl_matrix_get(V, j, k)) > 0.1) unseen[j] = true;
  }
  gsl_matrix_free(A);
  gsl_matrix_free(V);
  gsl_vector_free(s);
  gsl_vector_free(work);
  return unseen;
}

}  // namespace pnj
