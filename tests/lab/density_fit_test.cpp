#include "lab/density_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tests/lab/neutral_density.h"

namespace pnj {
namespace {

using test::NeutralDensities;
using test::TNeutralDopants;

TModel FitModel() {
  TModel model = DefaultModel();
  model.donorDegeneracy = 2;
  model.acceptorDegeneracy = 4;
  return model;
}

std::vector<double> Temperatures(double from, double to, int count) {
  std::vector<double> t;
  for (int i = 0; i < count; ++i) t.push_back(from + (to - from) * i / (count - 1));
  return t;
}

// Electron densities of the independent solution, each scattered by e^(σ z) with z normal when a
// generator is given; every point carries the uncertainty σ n (none when σ = 0).
TMeasuredData Synthetic(const TNeutralDopants& truth, const std::vector<double>& temperatures, double sigma,
                        std::mt19937_64* generator = nullptr) {
  TMeasuredData data;
  std::normal_distribution<double> normal;
  for (double t : temperatures) {
    const double n = static_cast<double>(NeutralDensities(t, truth).electrons);
    const double measured = generator ? n * std::exp(sigma * normal(*generator)) : n;
    data.points.push_back({0, t, measured, sigma * measured});
  }
  return data;
}

TFitRequest Request(TDopingInput start, const std::vector<TFitParameter>& free) {
  TFitRequest request{start, FitModel(), {}};
  for (TFitParameter p : free) request.free[static_cast<int>(p)] = true;
  return request;
}

constexpr auto kEd = TFitParameter::DonorDepth;
constexpr auto kNd = TFitParameter::DonorDensity;
constexpr auto kEa = TFitParameter::AcceptorDepth;
constexpr auto kNa = TFitParameter::AcceptorDensity;
constexpr auto kRh = TFitParameter::HallFactor;

const TNeutralDopants kTruth{45, 1e16, 45, 1e14, 2, 4};

TEST(DensityFit, RecoversKnownParametersFromNoiseFreeData) {
  struct TCase {
    const char* name;
    std::vector<TFitParameter> free;
    TDopingInput start;
    double sigma;  // 0: unweighted
  };
  const std::vector<TCase> cases = {
      {"ed nd na weighted", {kEd, kNd, kNa}, {35, 3e15, 45, 1e15}, 0.02},
      {"ed nd na unweighted", {kEd, kNd, kNa}, {55, 3e16, 45, 1e13}, 0},
      {"ed alone", {kEd}, {30, 1e16, 45, 1e14}, 0.02},
      {"nd na", {kNd, kNa}, {45, 2e15, 45, 1e15}, 0.02},
  };
  const TMeasuredData data = Synthetic(kTruth, Temperatures(20, 400, 30), 0.02);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMeasuredData used = data;
    if (c.sigma == 0)
      for (TMeasuredPoint& p : used.points) p.uncertainty = 0;
    const TFitResult result = FitMeasuredData(used, Request(c.start, c.free));
    ASSERT_EQ(result.status, TFitStatus::Fitted);
    EXPECT_EQ(result.weighted, c.sigma > 0);
    EXPECT_EQ(result.pointsUsed, 30);
    EXPECT_NEAR(result.fitted.donorDepthMeV, 45, 1e-4);
    EXPECT_NEAR(result.fitted.donorDensity / 1e16, 1, 1e-5);
    EXPECT_NEAR(result.fitted.acceptorDensity / 1e14, 1, 1e-4);
    EXPECT_LT(result.chiSquared, 1e-6);
    for (double r : result.residuals) EXPECT_LT(std::fabs(r), 1e-6);
  }
}

TEST(DensityFit, TrueValuesLieWithinTwoSigmaForNinetyPercentOfSeeds) {
  const std::vector<double> temperatures = Temperatures(20, 400, 25);
  int covered[3] = {0, 0, 0};
  int fitted = 0;
  double chiSquaredSum = 0;
  for (unsigned seed = 1; seed <= 100; ++seed) {
    std::mt19937_64 generator(seed);
    const TMeasuredData data = Synthetic(kTruth, temperatures, 0.05, &generator);
    const TFitResult result = FitMeasuredData(data, Request({40, 5e15, 45, 1e15}, {kEd, kNd, kNa}));
    if (result.status != TFitStatus::Fitted) continue;
    ++fitted;
    chiSquaredSum += ReducedChiSquared(result);
    const double truth[3] = {45, 1e16, 1e14};
    for (int j = 0; j < 3; ++j)
      covered[j] += std::fabs(result.values[j] - truth[j]) <= 2 * result.uncertainties[j];
  }
  EXPECT_EQ(fitted, 100);
  for (int j = 0; j < 3; ++j) EXPECT_GE(covered[j], 90) << "parameter " << j;
  // With the right σ, χ²/dof averages 1.
  EXPECT_NEAR(chiSquaredSum / fitted, 1, 0.15);
}

TEST(DensityFit, DonorDepthAndAcceptorDensityAreAnticorrelatedOnCompensatedData) {
  const TNeutralDopants compensated{45, 1e16, 45, 3e15, 2, 4};
  std::mt19937_64 generator(7);
  const TMeasuredData data = Synthetic(compensated, Temperatures(25, 300, 20), 0.03, &generator);
  const TFitResult result = FitMeasuredData(data, Request({40, 5e15, 45, 1e15}, {kEd, kNd, kNa}));
  ASSERT_EQ(result.status, TFitStatus::Fitted);
  EXPECT_LT(result.correlations[0][2], -0.3);
  EXPECT_EQ(result.correlations[0][2], result.correlations[2][0]);
  EXPECT_EQ(result.correlations[1][1], 1);
}

TEST(DensityFit, SaysWhatTheDataCannotDetermineWithoutNumbers) {
  struct TCase {
    const char* name;
    TNeutralDopants truth;
    std::vector<double> temperatures;
    std::vector<TFitParameter> free;
    std::vector<TFitParameter> open;  // must be among the undetermined
    const char* hint;
  };
  const std::vector<TCase> cases = {
      {"all four on five points", kTruth, {40, 80, 150, 250, 350}, {kEd, kNd, kEa, kNa}, {kEa}, "ΔEa1"},
      // Above 200 K a 1e15 donor is ionised to within a few per cent: its depth hardly shows.
      {"depth from saturation only",
       {45, 1e15, 45, 1e13, 2, 4},
       Temperatures(200, 400, 8),
       {kEd, kNd},
       {kEd},
       "100 K"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TMeasuredData data = Synthetic(c.truth, c.temperatures, 0.02);
    const TDopingInput start{40, c.truth.donorDensity / 2, 40, c.truth.acceptorDensity};
    const TFitResult result = FitMeasuredData(data, Request(start, c.free));
    ASSERT_EQ(result.status, TFitStatus::Undetermined);
    for (TFitParameter p : c.open)
      EXPECT_NE(std::find(result.undetermined.begin(), result.undetermined.end(), p),
                result.undetermined.end());
    EXPECT_TRUE(result.values.empty());
    EXPECT_TRUE(result.uncertainties.empty());
    EXPECT_NE(FitHint(result, data).find(c.hint), std::string::npos) << FitHint(result, data);
    EXPECT_NE(FitHint(result, data, TLanguage::English).find("fix "), std::string::npos);
    EXPECT_EQ(result.fitted.donorDepthMeV, 40);  // the start, unchanged
  }
}

TEST(DensityFit, FitsTheHallFactorOfHallData) {
  // R_H measured with r_H = 1.18 but read with r_H = 1: every density is 1.18 times too small.
  TMeasuredData data = Synthetic(kTruth, Temperatures(20, 400, 30), 0.02);
  data.quantity = TMeasuredQuantity::HallCoefficient;
  for (TMeasuredPoint& p : data.points) {
    p.density /= 1.18;
    p.uncertainty /= 1.18;
  }
  const TFitResult result = FitMeasuredData(data, Request({45, 1e16, 45, 1e14}, {kRh, kEd}));
  ASSERT_EQ(result.status, TFitStatus::Fitted);
  EXPECT_NEAR(result.hallFactor, 1.18, 1e-6);
  EXPECT_NEAR(result.fitted.donorDepthMeV, 45, 1e-4);
}

TEST(DensityFit, RefusesRequestsItCannotFit) {
  const TMeasuredData data = Synthetic(kTruth, Temperatures(20, 400, 5), 0.02);
  TMeasuredData outside = data;
  for (TMeasuredPoint& p : outside.points) p.temperature += 1000;  // beyond the model's 1000 K
  struct TCase {
    const char* name;
    const TMeasuredData* data;
    std::vector<TFitParameter> free;
    TFitStatus status;
  };
  const std::vector<TCase> cases = {
      {"nothing free", &data, {}, TFitStatus::NothingFree},
      {"r_H of densities", &data, {kRh}, TFitStatus::HallFactorNeedsRH},
      {"as many parameters as points", &data, {kEd, kNd, kEa, kNa, kRh}, TFitStatus::HallFactorNeedsRH},
      {"points outside the model", &outside, {kEd}, TFitStatus::TooFewPoints},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TFitResult result = FitMeasuredData(*c.data, Request({45, 1e16, 45, 1e14}, c.free));
    EXPECT_EQ(result.status, c.status);
  }
  TMeasuredData five = data;
  five.quantity = TMeasuredQuantity::HallCoefficient;
  EXPECT_EQ(FitMeasuredData(five, Request({45, 1e16, 45, 1e14}, {kEd, kNd, kEa, kNa, kRh})).status,
            TFitStatus::TooFewPoints);
}

// Without given uncertainties the scatter sets σ: the covariance is χ²/dof · (JᵀJ)⁻¹ with dof = n − p.
// J and χ² are worked out here, from the independent neutrality solution at the fitted values, by central
// differences of their own; few points make n and n − p differ most. The points stop at 200 K: above it
// n = Nd − Na says nothing of Na apart from Nd, and Ed and Na come out correlated beyond what is a result.
TEST(DensityFit, UnweightedUncertaintiesComeFromTheScatterPerDegreeOfFreedom) {
  struct TCase {
    const char* name;
    TMeasuredQuantity quantity;
    int points;
    std::vector<TFitParameter> free;
  };
  const std::vector<TCase> cases = {
      {"6 R_H points, ed nd", TMeasuredQuantity::HallCoefficient, 6, {kEd, kNd}},
      {"10 densities, ed nd na", TMeasuredQuantity::Electrons, 10, {kEd, kNd, kNa}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937_64 generator(11);
    TMeasuredData data = Synthetic(kTruth, Temperatures(20, 200, c.points), 0.05, &generator);
    data.quantity = c.quantity;
    for (TMeasuredPoint& point : data.points) point.uncertainty = 0;
    const TDopingInput start{40, 5e15, 45, 3e14};
    const TFitResult result = FitMeasuredData(data, Request(start, c.free));
    ASSERT_EQ(result.status, TFitStatus::Fitted) << FitHint(result, data, TLanguage::English);
    ASSERT_FALSE(result.weighted);
    const std::size_t n = data.points.size(), p = c.free.size();
    ASSERT_EQ(result.degreesOfFreedom, static_cast<int>(n - p));

    // Residuals ln n_meas − ln n_model with the free parameters at x (meV for depths, ln N for densities).
    const auto residuals = [&](const std::vector<long double>& x) {
      // The parameters held fixed stay at the start, as in the fit.
      TNeutralDopants d{
          start.donorDepthMeV, start.donorDensity, start.acceptorDepthMeV, start.acceptorDensity, 2, 4};
      for (std::size_t j = 0; j < p; ++j) {
        if (c.free[j] == kEd) d.donorDepthMeV = static_cast<double>(x[j]);
        if (c.free[j] == kNd) d.donorDensity = static_cast<double>(std::exp(x[j]));
        if (c.free[j] == kNa) d.acceptorDensity = static_cast<double>(std::exp(x[j]));
      }
      std::vector<long double> r;
      for (const TMeasuredPoint& point : data.points)
        r.push_back(std::log(static_cast<long double>(point.density)) -
                    std::log(NeutralDensities(point.temperature, d).electrons));
      return r;
    };
    std::vector<long double> x;
    for (std::size_t j = 0; j < p; ++j)
      x.push_back(c.free[j] == kEd ? result.values[j] : std::log(static_cast<long double>(result.values[j])));
    long double chiSquared = 0;
    for (long double r : residuals(x)) chiSquared += r * r;
    EXPECT_NEAR(static_cast<double>(chiSquared / result.chiSquared), 1, 1e-6);

    std::vector<std::vector<long double>> jacobian(n, std::vector<long double>(p));
    for (std::size_t j = 0; j < p; ++j) {
      const long double h = c.free[j] == kEd ? 2e-3L : 3e-4L;
      std::vector<long double> up = x, down = x;
      up[j] += h;
      down[j] -= h;
      const std::vector<long double> ru = residuals(up), rd = residuals(down);
      // d(ln n_meas − ln n_model) = −d ln n_model; the sign drops out of JᵀJ.
      for (std::size_t i = 0; i < n; ++i) jacobian[i][j] = (ru[i] - rd[i]) / (2 * h);
    }
    // (JᵀJ)⁻¹ by Gauss–Jordan on [JᵀJ | 1].
    std::vector<std::vector<long double>> a(p, std::vector<long double>(2 * p, 0));
    for (std::size_t j = 0; j < p; ++j) {
      for (std::size_t k = 0; k < p; ++k)
        for (std::size_t i = 0; i < n; ++i) a[j][k] += jacobian[i][j] * jacobian[i][k];
      a[j][p + j] = 1;
    }
    for (std::size_t j = 0; j < p; ++j) {
      const long double pivot = a[j][j];
      for (long double& v : a[j]) v /= pivot;
      for (std::size_t k = 0; k < p; ++k) {
        if (k == j) continue;
        const long double factor = a[k][j];
        for (std::size_t m = 0; m < 2 * p; ++m) a[k][m] -= factor * a[j][m];
      }
    }
    const long double scale = chiSquared / static_cast<long double>(n - p);
    for (std::size_t j = 0; j < p; ++j) {
      const long double sigma = std::sqrt(scale * a[j][p + j]);
      // σ_N = N σ_lnN for a density.
      const long double expected = c.free[j] == kEd ? sigma : result.values[j] * sigma;
      EXPECT_NEAR(result.uncertainties[j] / static_cast<double>(expected), 1, 1e-3) << "parameter " << j;
      for (std::size_t k = 0; k < p; ++k) {
        const long double correlation = a[j][p + k] / std::sqrt(a[j][p + j] * a[k][p + k]);
        EXPECT_NEAR(result.correlations[j][k], static_cast<double>(correlation), 1e-3) << j << " " << k;
      }
    }
  }
}

TEST(DensityFit, NamesAPointFarOffByItsLineAndLeavesItOutOnRequest) {
  struct TCase {
    const char* name;
    double factor;  // the bad point's density over the truth
    double decades, sigmas;
  };
  // A mistyped exponent (1.05e+26 for 1.05e+16), and a point moved by e^0.16 with its σ of 2 % of the
  // true value left as it was: 0.16 / (0.02 e^-0.16) = 9.4 σ, a little less once the fit leans towards it.
  const TCase cases[] = {{"typo", 1e10, 10, 0}, {"9 sigma", std::exp(0.16), 0, 9}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMeasuredData data = Synthetic(kTruth, Temperatures(20, 400, 30), 0.02);
    for (std::size_t i = 0; i < data.points.size(); ++i) data.points[i].line = static_cast<int>(i) + 2;
    data.points[12].density *= c.factor;
    TFitRequest request = Request({40, 5e15, 45, 1e15}, {kEd, kNd, kNa});
    const TFitResult named = FitMeasuredData(data, request);
    ASSERT_EQ(named.outliers.size(), 1u) << OutlierText(named.outliers[0], TLanguage::English) << " / "
                                         << OutlierText(named.outliers.back(), TLanguage::English);
    EXPECT_EQ(named.outliers[0].line, 14);
    EXPECT_EQ(named.outliers[0].point, 12);
    EXPECT_NEAR(named.outliers[0].decades, c.decades, 0.05);
    EXPECT_NEAR(named.outliers[0].sigmas, c.sigmas, 0.5);  // 0 when the decades named it
    if (named.status == TFitStatus::Undetermined) {
      EXPECT_NE(FitHint(named, data, TLanguage::English).find("line 14: n "), std::string::npos)
          << FitHint(named, data, TLanguage::English);
    }

    request.excludedLines = {14};
    const TFitResult without = FitMeasuredData(data, request);
    ASSERT_EQ(without.status, TFitStatus::Fitted);
    EXPECT_TRUE(without.outliers.empty());
    EXPECT_EQ(without.excludedLines, std::vector<int>{14});
    EXPECT_EQ(without.pointsUsed, 29);
    EXPECT_NEAR(without.fitted.donorDepthMeV, 45, 1e-4);
  }
}

TEST(DensityFit, ParameterRangesAreThePhysicalOnes) {
  EXPECT_EQ(FitParameterRange(kEd).low, 0.1);
  EXPECT_EQ(FitParameterRange(kEa).high, 1000);
  EXPECT_GT(FitParameterRange(kNd).low, 0);
  EXPECT_TRUE(std::isinf(FitParameterRange(kNa).high));
  EXPECT_EQ(FitParameterRange(kRh).low, 0.5);
  EXPECT_EQ(FitParameterRange(kRh).high, 2.5);
  // R_H read with r_H = 1 from a sample whose true factor would be 4: the fit must stop at 2.5.
  TMeasuredData data = Synthetic(kTruth, Temperatures(20, 400, 30), 0.02);
  data.quantity = TMeasuredQuantity::HallCoefficient;
  for (TMeasuredPoint& p : data.points) p.density /= 4, p.uncertainty /= 4;
  const TFitResult result = FitMeasuredData(data, Request({45, 1e16, 45, 1e14}, {kRh, kEd}));
  ASSERT_EQ(result.status, TFitStatus::Undetermined);
  EXPECT_TRUE(result.values.empty());
  EXPECT_NE(FitHint(result, data, TLanguage::English).find("r_H at its bound 2.5 (range 0.5 .. 2.5)"),
            std::string::npos)
      << FitHint(result, data, TLanguage::English);
  EXPECT_NE(FitHint(result, data).find("r_H は範囲 0.5 .. 2.5 の端 2.5 に達しています"), std::string::npos);
}

// A density's range reads as a range, not as the raw doubles behind it.
TEST(DensityFit, BoundNotesReadInTheParametersTerms) {
  const double tiny = std::numeric_limits<double>::min();
  const std::vector<std::string> names = {"Na1", "r_H"};
  TOpenNote density{0, TOpenReason::AtBound, tiny, {tiny, std::numeric_limits<double>::infinity()}};
  TOpenNote factor{1, TOpenReason::AtBound, 2.5, {0.5, 2.5}};
  EXPECT_EQ(OpenNoteText(density, names, TLanguage::English), "Na1 at its bound 0 (range > 0)");
  EXPECT_EQ(OpenNoteText(density, names, TLanguage::Japanese), "Na1 は範囲 > 0 の端 0 に達しています");
  EXPECT_EQ(OpenNoteText(factor, names, TLanguage::English), "r_H at its bound 2.5 (range 0.5 .. 2.5)");
}

// The χ² tail against closed forms: Q(χ²; 2) = e^(−χ²/2) and Q(χ²; 4) = e^(−χ²/2) (1 + χ²/2).
TEST(DensityFit, ChiSquaredProbabilityIsTheUpperTailAndNoneWhenUnweighted) {
  const struct {
    double chiSquared;
    int dof;
    double expected;
  } cases[] = {
      {2.0, 2, std::exp(-1.0)},
      {30.0, 2, std::exp(-15.0)},
      {4.0, 4, std::exp(-2.0) * 3.0},
      {40.0, 4, std::exp(-20.0) * 21.0},
  };
  for (const auto& c : cases) {
    TFitResult fit;
    fit.weighted = true;
    fit.chiSquared = c.chiSquared;
    fit.degreesOfFreedom = c.dof;
    EXPECT_NEAR(ChiSquaredProbability(fit) / c.expected, 1.0, 1e-12) << c.chiSquared << " " << c.dof;
  }
  TFitResult unweighted;
  unweighted.chiSquared = 1e6;
  unweighted.degreesOfFreedom = 4;
  EXPECT_TRUE(std::isnan(ChiSquaredProbability(unweighted)));
}

// Clean points far apart in T through freeze-out: the end point's decades below the exhaustion plateau
// are the physics, not a typo, and are not named.
TEST(DensityFit, WidelySpacedCleanPointsThroughFreezeOutNameNoOutlier) {
  TMeasuredData data = Synthetic(kTruth, Temperatures(20, 400, 8), 0.02);
  for (std::size_t i = 0; i < data.points.size(); ++i) data.points[i].line = static_cast<int>(i) + 2;
  const TFitResult fit = FitMeasuredData(data, Request({40, 5e15, 45, 1e15}, {kEd, kNd, kNa}));
  EXPECT_TRUE(fit.outliers.empty()) << OutlierText(fit.outliers[0], TLanguage::English);
}

}  // namespace
}  // namespace pnj
