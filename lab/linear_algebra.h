#pragma once

// Eigen as every fit uses it: scalar code only, and no blocking sized from the processor's caches, so that
// the desktop, Windows and the browser (where wasm has no SIMD here) sum in one order and fit to the same
// numbers. Every file of lab/ includes Eigen through this header, so that none sees it configured otherwise.
#ifndef EIGEN_DONT_VECTORIZE
#define EIGEN_DONT_VECTORIZE
#endif
#ifndef EIGEN_NO_CPUID
#define EIGEN_NO_CPUID
#endif

#include <Eigen/Core>

namespace pnj {

using TVector = Eigen::VectorXd;
using TMatrix = Eigen::MatrixXd;

}  // namespace pnj
