// The fit of measured data: three free parameters (ΔEd1, Nd1, Na1) to 40 points of 20 to 410 K, with
// 3 % scatter. The window refits on every change of the free set, so it must stay well under 200 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "lab/density_fit.h"
#include "lab/transport_fit.h"

namespace {

pnj::TMeasuredData FortyPoints(const pnj::TModel& model) {
  std::mt19937_64 generator(1);
  std::normal_distribution<double> normal;
  pnj::TMeasuredData data;
  for (int i = 0; i < 40; ++i) {
    const double t = 20 + 10 * i;
    const double n = pnj::ModelDensity(t, {45, 1e16, 45, 1e14}, model, pnj::TMeasuredCarrier::Electrons);
    const double measured = n * std::exp(0.03 * normal(generator));
    data.points.push_back({0, t, measured, 0.03 * measured});
  }
  return data;
}

void Fit(benchmark::State& state, const pnj::TModel& model) {
  const pnj::TMeasuredData data = FortyPoints(model);
  pnj::TFitRequest request{{40, 5e15, 45, 1e15}, model, {}};
  request.free[0] = request.free[1] = request.free[3] = true;
  for (auto _ : state) {
    const pnj::TFitResult result = pnj::FitMeasuredData(data, request);
    if (result.status != pnj::TFitStatus::Fitted) state.SkipWithError("the fit did not fit");
    benchmark::DoNotOptimize(result.chiSquared);
  }
}

void BM_FitThreeOfFortyDefault(benchmark::State& state) {
  Fit(state, pnj::DefaultModel());
}
void BM_FitThreeOfFortySilicon(benchmark::State& state) {
  Fit(state, *pnj::FindModelPreset("si"));
}

// A p-type germanium plate heated through its sign reversal: ρ and R_H at 30 temperatures of 290 to
// 440 K (60 values), 1 % scatter, fitted with Na1, Eg(0), μn, μp and αp free; weighted, and with each
// quantity's σ from its scatter (a second pass).
pnj::TTransportData SixtyValues(const pnj::TModel& model, bool weighted) {
  std::mt19937_64 generator(1);
  std::normal_distribution<double> normal;
  pnj::TTransportData data;
  for (int i = 0; i < 30; ++i) {
    const double t = 290 + 150.0 * i / 29;
    const pnj::TModelTransport x = pnj::ModelTransport(t, {10, 0, 11, 1e15}, model);
    pnj::TTransportPoint p;
    p.temperature = t;
    p.hasResistivity = p.hasHall = true;
    p.resistivity = x.resistivity * std::exp(0.01 * normal(generator));
    const double sigma = 0.01 * std::fabs(x.hallCoefficient) + 10;
    p.hallCoefficient = x.hallCoefficient + sigma * normal(generator);
    p.resistivityUncertainty = weighted ? 0.01 * p.resistivity : 0;
    p.hallUncertainty = weighted ? sigma : 0;
    data.points.push_back(p);
  }
  return data;
}

void TransportFit(benchmark::State& state, bool weighted) {
  const pnj::TModel model = *pnj::FindModelPreset("ge");
  const pnj::TTransportData data = SixtyValues(model, weighted);
  pnj::TTransportFitRequest request{{10, 0, 11, 2e15}, model, {}};
  request.model.material.bandGapAtZero = 0.72;
  request.model.material.mobility.holes.lattice300 = 2500;
  for (pnj::TTransportParameter p :
       {pnj::TTransportParameter::AcceptorDensity, pnj::TTransportParameter::BandGap,
        pnj::TTransportParameter::ElectronMobility, pnj::TTransportParameter::HoleMobility,
        pnj::TTransportParameter::HoleExponent})
    request.free[static_cast<int>(p)] = true;
  for (auto _ : state) {
    const pnj::TTransportFitResult result = pnj::FitTransportData(data, request);
    if (result.status != pnj::TTransportFitStatus::Fitted) state.SkipWithError("the fit did not fit");
    benchmark::DoNotOptimize(result.chiSquared);
  }
}

void BM_TransportFitFiveOfSixty(benchmark::State& state) {
  TransportFit(state, true);
}
void BM_TransportFitFiveOfSixtyUnweighted(benchmark::State& state) {
  TransportFit(state, false);
}

}  // namespace

BENCHMARK(BM_TransportFitFiveOfSixty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransportFitFiveOfSixtyUnweighted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitThreeOfFortyDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitThreeOfFortySilicon)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
