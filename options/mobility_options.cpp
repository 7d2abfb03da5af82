#include "options/mobility_options.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/message_language.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "options/sweep_messages.h"

namespace pnj {

namespace {

enum class TUsedBy { Arora, ConwellWeisskopf };

struct TMobilityNumberOption {
  std::string_view name;
  double& (*field)(TMobilityModel&);
  TUsedBy usedBy;
  std::string_view needs;          // "needs a positive ..."
  std::string_view needsJapanese;  // the same: "正の移動度（cm^2/Vs）"
};

constexpr TMobilityNumberOption kNumberOptions[] = {
    {"--mu-n-min", [](TMobilityModel& m) -> double& { return m.electrons.minimum300; }, TUsedBy::Arora,
     "a positive mobility in cm^2/Vs", "正の移動度（cm^2/Vs）"},
    {"--mu-p-min", [](TMobilityModel& m) -> double& { return m.holes.minimum300; }, TUsedBy::Arora,
     "a positive mobility in cm^2/Vs", "正の移動度（cm^2/Vs）"},
    {"--mu-n-nref", [](TMobilityModel& m) -> double& { return m.electrons.referenceDensity; }, TUsedBy::Arora,
     "a positive density in cm^-3", "正の密度（cm^-3）"},
    {"--mu-p-nref", [](TMobilityModel& m) -> double& { return m.holes.referenceDensity; }, TUsedBy::Arora,
     "a positive density in cm^-3", "正の密度（cm^-3）"},
    {"--mu-n-steepness", [](TMobilityModel& m) -> double& { return m.electrons.steepness; }, TUsedBy::Arora,
     "a positive number", "正の数値"},
    {"--mu-p-steepness", [](TMobilityModel& m) -> double& { return m.holes.steepness; }, TUsedBy::Arora,
     "a positive number", "正の数値"},
    {"--mu-n-mass", [](TMobilityModel& m) -> double& { return m.electrons.conductivityMass; },
     TUsedBy::ConwellWeisskopf, "a positive mass ratio", "正の質量比"},
    {"--mu-p-mass", [](TMobilityModel& m) -> double& { return m.holes.conductivityMass; },
     TUsedBy::ConwellWeisskopf, "a positive mass ratio", "正の質量比"},
    {"--permittivity", [](TMobilityModel& m) -> double& { return m.relativePermittivity; },
     TUsedBy::ConwellWeisskopf, "a positive relative permittivity", "正の比誘電率"},
};

const TMobilityNumberOption* FindNumberOption(std::string_view name) {
  for (const TMobilityNumberOption& option : kNumberOptions)
    if (option.name == name) return &option;
  return nullptr;
}

constexpr std::string_view kScatteringOption = "--mobility-scattering";

std::string_view ScatteringKey(TImpurityScattering scattering) {
  return ImpurityScatteringKey(scattering);
}

// μmin, Nref and a (λ) belong to both empirical fits.
bool UsedBy(TUsedBy option, TImpurityScattering scattering) {
  return option == TUsedBy::ConwellWeisskopf ? scattering == TImpurityScattering::ConwellWeisskopf
                                             : scattering != TImpurityScattering::ConwellWeisskopf;
}

bool Given(const std::vector<std::string>& given, std::string_view name) {
  return std::find(given.begin(), given.end(), name) != given.end();
}

// The check the window's fields and the older options share (core/mobility.h), in the words it has
// always had.
std::string LatticeMessage() {
  return InLanguage(
      MessageLanguage(),
      "--mu-n と --mu-p には正の数値（si と default ではその最低の移動度 88 と 54.3 cm^2/Vs "
      "を超える値）、--mu-n-exp と --mu-p-exp には有限の数値、--mobility-hall-factor "
      "には正の数値が必要です",
      "--mu-n and --mu-p need positive numbers (for si and default above their lowest mobilities, "
      "88 and 54.3 cm^2/Vs), --mu-n-exp and --mu-p-exp finite ones, --mobility-hall-factor a "
      "positive one");
}

}  // namespace

bool IsMobilityOption(std::string_view name) {
  return name == kScatteringOption || FindNumberOption(name) != nullptr;
}

std::string ApplyMobilityOption(TMobilityModel& mobility, std::string_view name, const std::string& value) {
  if (name == kScatteringOption) {
    if (const std::optional<TImpurityScattering> s = FindImpurityScattering(value)) {
      mobility.impurityScattering = *s;
      return {};
    }
    const TLanguage l = MessageLanguage();
    return InLanguage(
        l,
        "オプション '--mobility-scattering' には " + ImpurityScatteringKeysText(l) + " が必要です（'" +
            value + "' ではなく）",
        "option '--mobility-scattering' needs " + ImpurityScatteringKeysText(l) + ", not '" + value + "'");
  }
  const TNumberRead read = TryParseNumberText(value, '.');
  if (read.error) return OptionNeedsNumberMessage(name, value);
  FindNumberOption(name)->field(mobility) = read.value;
  return {};
}

std::string CheckMobilityOptions(const TMobilityModel& mobility, const std::vector<std::string>& given) {
  TMobilityModel model = mobility;
  const TImpurityScattering scattering = model.impurityScattering;
  const std::string scatteringKey(ScatteringKey(model.impurityScattering));
  // A number the scattering never reads would change nothing: refused, so that no one believes it did.
  for (const TMobilityNumberOption& option : kNumberOptions) {
    if (UsedBy(option.usedBy, scattering) || !Given(given, option.name)) continue;
    return InLanguage(
        MessageLanguage(),
        std::string(option.name) + " を使うのは " +
            (option.usedBy == TUsedBy::Arora ? "arora と caughey-thomas" : "conwell-weisskopf") +
            " の散乱だけで、このモデルの散乱は " + scatteringKey +
            " です（si と default は arora、ge と gaas は caughey-thomas; "
            "--mobility-scattering で選べます）",
        std::string(option.name) + " is used only by " +
            (option.usedBy == TUsedBy::Arora ? "arora and caughey-thomas" : "conwell-weisskopf") +
            " scattering, and the model's is " + scatteringKey +
            " (si and default use arora, ge and gaas caughey-thomas; --mobility-scattering "
            "chooses)");
  }
  for (const TMobilityNumberOption& option : kNumberOptions) {
    if (!UsedBy(option.usedBy, scattering)) continue;
    const double value = option.field(model);
    if (std::isfinite(value) && value > 0) continue;
    // Caughey–Thomas may have no μmin at all (Ge's fit).
    if (scattering == TImpurityScattering::CaugheyThomas && value == 0 &&
        (std::string_view(option.name) == "--mu-n-min" || std::string_view(option.name) == "--mu-p-min"))
      continue;
    if (Given(given, option.name))
      return InLanguage(
          MessageLanguage(),
          std::string(option.name) + " には" + std::string(option.needsJapanese) + "が必要です（" +
              ShortestText(value) + " ではなく）",
          std::string(option.name) + " needs " + std::string(option.needs) + ", not " + ShortestText(value));
    // Only a preset of another scattering leaves a number unset (si has no conductivity masses).
    return InLanguage(MessageLanguage(),
                      "--mobility-scattering " + scatteringKey + " には " + std::string(option.name) +
                          " が必要です: 材料はその値を与えません",
                      "--mobility-scattering " + scatteringKey + " needs " + std::string(option.name) +
                          ": the material gives no value for it");
  }
  if (scattering != TImpurityScattering::ConwellWeisskopf) {
    const struct {
      const TCarrierMobility& carrier;
      std::string_view minimum, lattice;
    } carriers[] = {{model.electrons, "--mu-n-min", "--mu-n"}, {model.holes, "--mu-p-min", "--mu-p"}};
    for (const auto& c : carriers) {
      // μmin is what is left at the highest doping: below the undoped mobility.
      if (Given(given, c.minimum) && std::isfinite(c.carrier.lattice300) && c.carrier.lattice300 > 0 &&
          !(c.carrier.minimum300 < c.carrier.lattice300))
        return InLanguage(MessageLanguage(),
                          std::string(c.minimum) + " には " + std::string(c.lattice) + " の " +
                              ShortestText(c.carrier.lattice300) + " cm^2/Vs より小さい移動度が必要です（" +
                              ShortestText(c.carrier.minimum300) + " ではなく）",
                          std::string(c.minimum) + " needs a mobility below that of " +
                              std::string(c.lattice) + ", " + ShortestText(c.carrier.lattice300) +
                              " cm^2/Vs, not " + ShortestText(c.carrier.minimum300));
    }
  }
  if (!IsValidMobilityModel(model)) return LatticeMessage();
  return {};
}

}  // namespace pnj
