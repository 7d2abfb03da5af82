// The solver's rows against the physics they must obey, recomputed here from Ef alone: charge
// neutrality within the solver's tolerance, and the mass-action law n p = Nc Nv exp(-Eg/kT) to the
// precision of the stored doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/calculation.h"
#include "core/carrier_model.h"
#include "tests/core/solver_constants.h"

namespace pnj {
namespace {

// One rounding to double, and one extended operation (or one ulp of extended).
constexpr long double kDoubleRounding = 0x1p-53L;
constexpr long double kExtendedRounding = 0x1p-64L;

using test::kBoltzmann;
using test::kResidualTolerance;

// The model's band edges: Ec is the double 1.12, Ev is 0.
constexpr long double kConductionBandEdge = 1.12;

struct PhysicsCase {
  const char* what;
  TDopingInput input;
};

const PhysicsCase kCases[] = {
    {"default", {39, 1e16, 45, 1e11}},
    {"p-type", {39, 1e11, 45, 1e16}},
    {"compensated", {39, 1e16, 45, 9e15}},
    {"deep levels", {350, 1e16, 400, 1e15}},
    {"donor past the exponential range", {5000, 1e16, 45, 1e11}},
    {"undoped", {39, 0, 45, 0}},
    {"heavy donors", {39, 3e20, 45, 1e11}},
    {"heavy acceptors", {39, 1e16, 45, 3e19}},
};

std::vector<TResultRow> Sweep(const TDopingInput& input) {
  const TCalculation calculation = Calculate(input);
  EXPECT_FALSE(calculation.endedBy);
  return calculation.rows;
}

// An ionised density N / (1 + exp(a)) and how far the solver's value of it may lie from this one when
// its argument may lie d away: the logarithmic slope in a is between -1 and 0, so a factor within
// exp(+-d); the solver then stores the density to double (2^-53), and each side spends an exponential
// (2 extended ulps) and two extended operations on it (6 * 2^-64 a side). Past its range the solver's
// exponential is 0 or infinity where this one is not; that differs by at most N e^-708.
struct Ionised {
  long double density;
  long double deviation;
};

Ionised IonisedDensity(double total, long double argument, long double argumentDeviation) {
  const long double density = total / (1 + std::exp(argument));
  return {density, density * (std::expm1(argumentDeviation) + kDoubleRounding + 12 * kExtendedRounding)};
}

// Nd1+ and Na1- from Ef, in extended. The argument (level - Ef)/kT may lie away from the solver's by
// 2^-53 |a| (stored to double there) plus 4 * 2^-64 |a| (a subtraction and a division on each side)
// plus the level's own deviation over kT: the solver stores the depth, then the level, to double
// (2^-53 each of depth and |level|), and both sides round their two operations on them in extended.
// The residual itself met the tolerance as a double, and the four-term sums of either side round
// three times each, at most 2^-64 of the sum of magnitudes a time.
TEST(SolverPhysics, ChargeNeutralityHoldsOnEveryConvergedRow) {
  for (const PhysicsCase& c : kCases) {
    int converged = 0;
    for (const TResultRow& row : Sweep(c.input)) {
      if (!row.converged) continue;
      ++converged;
      const long double kT = kBoltzmann * row.temperature;
      const long double fermiLevel = row.fermiLevel;
      const long double donorLevel = kConductionBandEdge - c.input.donorDepthMeV / 1000.0L;
      const long double acceptorLevel = c.input.acceptorDepthMeV / 1000.0L;
      const long double donorArgument = (fermiLevel - donorLevel) / kT;
      const long double acceptorArgument = (acceptorLevel - fermiLevel) / kT;
      const auto deviation = [&](long double argument, long double level, double depthMeV) {
        const long double levelDeviation =
            (std::fabs(depthMeV) / 1000 + std::fabs(level)) * (kDoubleRounding + 4 * kExtendedRounding);
        return std::fabs(argument) * (kDoubleRounding + 4 * kExtendedRounding) + levelDeviation / kT;
      };
      const Ionised donors = IonisedDensity(c.input.donorDensity, donorArgument,
                                            deviation(donorArgument, donorLevel, c.input.donorDepthMeV));
      const Ionised acceptors =
          IonisedDensity(c.input.acceptorDensity, acceptorArgument,
                         deviation(acceptorArgument, acceptorLevel, c.input.acceptorDepthMeV));

      const long double charge =
          static_cast<long double>(row.electrons) + acceptors.density - row.holes - donors.density;
      const long double magnitudes =
          static_cast<long double>(row.electrons) + row.holes + acceptors.density + donors.density;
      const long double allowed = kResidualTolerance * (1 + kDoubleRounding) + donors.deviation +
                                  acceptors.deviation + 6 * kExtendedRounding * magnitudes;
      EXPECT_LE(std::fabs(charge), allowed)
          << c.what << " at " << row.temperature << " K: Ef " << row.fermiLevel << ", n " << row.electrons
          << ", p " << row.holes << ", Nd1+ " << static_cast<double>(donors.density) << ", Na1- "
          << static_cast<double>(acceptors.density);
    }
    EXPECT_GT(converged, 0) << c.what;
  }
}

// n p against Nc Nv exp(-Eg/kT), Eg = Ec - Ev, wherever both densities are above zero (the solver
// throws rather than store an infinity, and gives 0 below its exponential's range). The solver forms
// n = Nc exp(aE) and p = Nv exp(aH) with aE = -(Ec - Ef)/kT and aH = -(Ef - Ev)/kT, which add up to
// -Eg/kT but for their roundings. Relative deviations, each bounding one factor (1 + e) of the ratio:
//   aE and aH stored to double before exp: 2^-53 (|aE| + |aH|), absolute in the exponent;
//   their subtraction and division in extended: 2 * 2^-64 (|aE| + |aH|); -Eg/kT here: 2^-64 Eg/kT;
//   n and p stored to double: 2 * 2^-53;
//   three exponentials within 2 extended ulps each: 3 * 2^-62;
//   extended products and the quotient: Nc exp, Nv exp, n p, Nc Nv, times exp, ratio: 6 * 2^-64.
// The product of all the factors lies within expm1 of the sum of the bounds; 1% covers the
// arguments being taken here from Ef rather than from the solver's own. Nc and Nv are the model's
// own, pinned to the bit in carrier_model_test.cpp.
TEST(SolverPhysics, MassActionLawToThePrecisionOfTheStoredDensities) {
  constexpr long double kBandGap = kConductionBandEdge;  // Ev = 0
  for (const PhysicsCase& c : kCases) {
    int checked = 0;
    for (const TResultRow& row : Sweep(c.input)) {
      if (!row.converged || row.electrons == 0 || row.holes == 0) continue;
      ++checked;
      const TDensitiesOfStates densities = ComputeDensitiesOfStates(row.temperature);
      const long double kT = kBoltzmann * row.temperature;
      const long double electronArgument = -(kConductionBandEdge - row.fermiLevel) / kT;
      const long double holeArgument = -static_cast<long double>(row.fermiLevel) / kT;
      const long double gapArgument = -kBandGap / kT;

      const long double product = static_cast<long double>(row.electrons) * row.holes;
      const long double expected =
          static_cast<long double>(densities.conduction) * densities.valence * std::exp(gapArgument);
      const long double deviation = std::fabs(product / expected - 1);

      const long double arguments = std::fabs(electronArgument) + std::fabs(holeArgument);
      const long double bounds = arguments * (kDoubleRounding + 2 * kExtendedRounding) +
                                 std::fabs(gapArgument) * kExtendedRounding + 2 * kDoubleRounding +
                                 3 * 4 * kExtendedRounding + 6 * kExtendedRounding;
      const long double allowed = std::expm1(1.01L * bounds);
      EXPECT_LE(deviation, allowed) << c.what << " at " << row.temperature << " K: Ef " << row.fermiLevel
                                    << ", n " << row.electrons << ", p " << row.holes << ", |n p / ni^2 - 1| "
                                    << static_cast<double>(deviation);
    }
    EXPECT_GT(checked, 0) << c.what;
  }
}

}  // namespace
}  // namespace pnj
