// The hint shown beside undetermined parameters of a transport fit.
#include "lab/transport_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/physical_constants.h"

namespace pnj {
namespace {

using P = TTransportParameter;

std::string Printf(const char* format, double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Eg(0) and the electrons' mobility of a p-type sample show only where the intrinsic carriers take over;
// data whose R_H already changes sign are there.
bool HotPointsHelp(const TTransportFitResult& result) {
  return !result.hallChangesSign &&
         std::any_of(result.undetermined.begin(), result.undetermined.end(), [](P p) {
           return p == P::BandGap || p == P::ElectronMobility || p == P::ElectronExponent ||
                  p == P::HoleMobility || p == P::HoleExponent;
         });
}

bool IsFree(const TTransportFitResult& result, P p) {
  return std::find(result.parameters.begin(), result.parameters.end(), p) != result.parameters.end();
}

// R_H = r_H (p μp² - n μn²) / (q (p μp + n μn)²) is homogeneous of degree 0 in the two mobilities: without
// ρ, only their ratio shows, so one of them must be fixed.
bool BothMobilitiesFromHallAlone(const TTransportFitResult& result) {
  return result.resistivityPoints == 0 && IsFree(result, P::ElectronMobility) &&
         IsFree(result, P::HoleMobility);
}

// A density that ends at its bound while the start holds the other type's dopant fixed above it: the
// sign of R_H at the lowest temperature says the sample's type (R_H = r_H / (q p) > 0 for holes), and
// 1/(q R_H) is a start for the majority dopant (r_H about 1, all ionised).
struct TWrongType {
  bool pType = false;  // the data are p-type; otherwise n-type
  double held = 0;     // the other dopant's density held, cm^-3
  double start = 0;    // 1/(q |R_H|) at the lowest temperature, cm^-3
};

std::optional<TWrongType> WrongType(const TTransportFitResult& result) {
  const bool densityAtBound =
      std::any_of(result.openNotes.begin(), result.openNotes.end(), [&](const TOpenNote& n) {
        const P p = result.parameters[n.parameter];
        return n.reason == TOpenReason::AtBound && (p == P::DonorDensity || p == P::AcceptorDensity);
      });
  if (!densityAtBound || result.hallAtLowest == 0) return std::nullopt;
  const double nd = result.fitted.donorDensity, na = result.fitted.acceptorDensity;
  const double start = 1 / (kElementaryCharge * std::fabs(result.hallAtLowest));
  if (result.hallAtLowest > 0 && !IsFree(result, P::DonorDensity) && nd > na)
    return TWrongType{true, nd, start};
  if (result.hallAtLowest < 0 && !IsFree(result, P::AcceptorDensity) && na > nd)
    return TWrongType{false, na, start};
  return std::nullopt;
}

std::string WrongTypeText(const TTransportFitResult& result, TLanguage language) {
  const std::optional<TWrongType> w = WrongType(result);
  if (!w) return {};
  const char* held = w->pType ? "Nd1" : "Na1";
  const char* majority = w->pType ? "Na1" : "Nd1";
  const std::string heldText = Printf("%g", w->held), startText = Printf("%.2g", w->start);
  if (language == TLanguage::English)
    return std::string("the data are ") + (w->pType ? "p-type (R_H > 0" : "n-type (R_H < 0") +
           " at the lowest temperature) but the start holds " + held + " = " + heldText +
           " cm^-3 fixed: set " + held + " to 0 or free it, and start " + majority + " near " + startText +
           " cm^-3; ";
  return std::string("データは ") + (w->pType ? "p 型 (最低温度で R_H > 0)" : "n 型 (最低温度で R_H < 0)") +
         "ですが、開始値は " + held + " = " + heldText + " cm^-3 を固定しています。" + held +
         " を 0 にするか自由にし、" + majority + " を " + startText + " cm^-3 付近から始めてください。";
}

}  // namespace

namespace {

// The prefactor of n_i = √(Nc Nv) exp(-Eg(T)/2kT) and the gap's slope trade off: a fit whose other free
// parameters take up the prefactor returns the tangent's intercept, the linearly extrapolated gap.
std::string EnglishBandGapNote(const TTransportFitResult& result) {
  if (!IsFree(result, P::BandGap)) return {};
  return "Eg(T→0): the data's gap at the fitted temperatures carried to 0 K along the model's Eg(T) (alpha, "
         "beta held); the material's Eg(0) only as far as that law and the model's prefactors hold (with "
         "free mobilities it tends to the linearly extrapolated gap, Ge about 0.78 eV)";
}

std::string JapaneseBandGapNote(const TTransportFitResult& result) {
  if (!IsFree(result, P::BandGap)) return {};
  return "Eg(T→0): フィットした温度でのギャップをモデルの Eg(T) (α、β は固定) に沿って 0 K "
         "へたどった値です。Eg(0) と一致するのはその式と前因子が成り立つ範囲だけです (移動度も自由にすると、"
         "直線外挿したギャップ (Ge で約 0.78 eV) に近づきます)";
}

}  // namespace

std::string BandGapNote(const TTransportFitResult& result, const TModel&, TLanguage language) {
  return language == TLanguage::English ? EnglishBandGapNote(result) : JapaneseBandGapNote(result);
}

std::string TransportFitHint(const TTransportFitResult& result, TLanguage language) {
  if (result.undetermined.empty()) return {};
  const bool english = language == TLanguage::English;
  std::string hint = WrongTypeText(result, language) + FitReasons(result, TransportParameterName, language);
  if (BothMobilitiesFromHallAlone(result))
    hint += english ? "R_H alone fixes at most one of μn(300K), μp(300K); "
                    : "R_H だけでは μn(300K)、μp(300K) のうち一つしか決まりません。";
  const TPointsWhere where =
      HotPointsHelp(result)
          ? TPointsWhere{"真性領域 (高温) の", " in the intrinsic range (higher temperatures)"}
          : TPointsWhere{};
  return hint + FixOrAddPoints(result.undetermined, TransportParameterName, where, language);
}

}  // namespace pnj
