#pragma once

#include <cmath>
#include <vector>

// F½(η) = (2/√π) ∫₀^∞ √x / (1 + exp(x - η)) dx by quadrature, in long double, for tests: with x = t² the
// integrand 2t² / (1 + exp(t² - η)) is smooth, and a 20-point Gauss-Legendre rule on panels of width 0.05
// in t, out to t² = max(η, 0) + 64 (the tail beyond is below e^-64 of the value), leaves only rounding.
namespace pnj::test {

struct TGaussLegendre {
  std::vector<long double> nodes, weights;  // on [-1, 1]
};

// Nodes by Newton's method on the Legendre polynomial of degree 20, started at the Chebyshev-like guess.
inline const TGaussLegendre& GaussLegendre20() {
  static const TGaussLegendre rule = [] {
    constexpr int n = 20;
    const long double pi = 3.14159265358979323846264338327950288L;
    TGaussLegendre r;
    for (int i = 1; i <= n; ++i) {
      long double x = std::cos(pi * (i - 0.25L) / (n + 0.5L));
      long double derivative = 0;
      for (int step = 0; step < 100; ++step) {
        long double p0 = 1, p1 = x;
        for (int k = 2; k <= n; ++k) {
          const long double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        derivative = n * (x * p1 - p0) / (x * x - 1);
        const long double next = x - p1 / derivative;
        if (next == x) break;
        x = next;
      }
      r.nodes.push_back(x);
      r.weights.push_back(2 / ((1 - x * x) * derivative * derivative));
    }
    return r;
  }();
  return rule;
}

inline long double FermiDiracHalfByQuadrature(long double eta) {
  const TGaussLegendre& rule = GaussLegendre20();
  const long double end = std::sqrt(std::fmax(eta, 0.0L) + 64);
  constexpr long double kPanel = 0.05L;
  long double sum = 0;
  for (long double a = 0; a < end; a += kPanel) {
    const long double half = kPanel / 2, centre = a + half;
    for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
      const long double t = centre + half * rule.nodes[i];
      sum += half * rule.weights[i] * 2 * t * t / (1 + std::exp(t * t - eta));
    }
  }
  return 1.1283791670955125738961589031215452L * sum;  // 2/√π
}

}  // namespace pnj::test
