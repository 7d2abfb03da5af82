#include "options/sweep_help_tables.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/intrinsic.h"
#include "core/model.h"
#include "core/model_solver.h"
#include "results/csv_export.h"

namespace pnj {
namespace {

// The help's lines stay within this many columns, a wide character counting two.
constexpr int kHelpWidth = 104;

int Columns(std::string_view text) {
  int columns = 0;
  for (const unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte
    columns += c >= 0xE3 ? 2 : 1;      // three-byte UTF-8 from U+3000 on: the wide CJK forms
  }
  return columns;
}

// 3.74e18, 1.8e17: at most three significant digits, no '+' and no leading zeros in the exponent.
std::string Scientific(double value, int digits = 3) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  std::string text = buffer;
  const std::size_t e = text.find('e');
  std::string mantissa = text.substr(0, e);
  while (mantissa.ends_with('0')) mantissa.pop_back();
  if (mantissa.ends_with('.')) mantissa.pop_back();
  return mantissa + "e" + std::to_string(std::stoi(text.substr(e + 1)));
}

// Materials that share one thing (their dopants, their Mott densities) are named together: "si (and
// default)". Each group holds the keys of the presets in order, the default last.
template <typename Same>
std::vector<std::vector<std::string>> Groups(Same same) {
  std::vector<std::vector<std::string>> groups;
  for (const TModel& preset : ModelPresets()) {
    const std::string& key = preset.material.key;
    bool placed = false;
    for (auto& group : groups) {
      if (!same(group.front(), key)) continue;
      if (group.front() == "default")
        group.insert(group.begin(), key);
      else
        group.push_back(key);
      placed = true;
      break;
    }
    if (!placed) groups.push_back({key});
  }
  return groups;
}

// Words joined by blanks (none after a wide character), broken before a word that would pass the width.
std::string Wrap(const std::vector<std::string>& words, int column) {
  std::string text;
  bool lineStart = true;
  for (const std::string& word : words) {
    const bool wide = !text.empty() && static_cast<unsigned char>(text.back()) >= 0x80;
    const std::string gap = lineStart || wide ? "" : " ";
    if (!lineStart && column + Columns(gap + word) > kHelpWidth) {
      text += '\n' + word;
      column = Columns(word);
    } else {
      text += gap + word;
      column += Columns(gap + word);
    }
    lineStart = false;
  }
  return text;
}

std::string Printed(const char* format, double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// `list` broken where a line would pass the help's width, the next lines indented by `indentColumns`.
std::string Broken(const std::string& list, int column, int indentColumns) {
  // Broken at a blank or between two Japanese characters, never before a closing mark nor after an opening
  // one.
  std::vector<std::pair<std::string, std::string>> pieces;  // each with the gap before it
  for (std::size_t i = 0; i < list.size();) {
    const bool blank = list[i] == ' ';
    if (blank) ++i;
    std::size_t end = i;
    if (static_cast<unsigned char>(list[i]) >= 0x80) {
      // One wide character, or a run of katakana (a word: ドナー).
      const auto katakana = [&list](std::size_t k) {
        return k + 2 < list.size() &&
               (list.compare(k, 2, "\xE3\x83") == 0 ||
                (list.compare(k, 2, "\xE3\x82") == 0 && static_cast<unsigned char>(list[k + 2]) >= 0xA0));
      };
      do {
        end += 3;
      } while (katakana(end - 3) && end < list.size() && katakana(end));
    } else {
      while (end < list.size() && list[end] != ' ' && static_cast<unsigned char>(list[end]) < 0x80) ++end;
    }
    std::string piece = list.substr(i, end - i);
    const bool closing = piece == "、" || piece == "。" || piece == "）";
    // A pair "2.1e-8 / 1.9e-8" stays whole too.
    bool glue = false;
    if (!pieces.empty()) {
      const std::string& last = pieces.back().second;
      glue = piece == "/" || last.ends_with(" /") || (!blank && (closing || last.ends_with("（")));
    }
    if (glue)
      pieces.back().second += (blank ? " " : "") + piece;
    else
      pieces.emplace_back(blank ? " " : "", std::move(piece));
    i = end;
  }
  const std::string indent(indentColumns, ' ');
  std::string text;
  for (const auto& [gap, piece] : pieces) {
    if (!text.empty() && column + Columns(gap + piece) > kHelpWidth) {
      text += "\n" + indent + piece;
      column = Columns(indent + piece);
    } else {
      text += gap + piece;
      column += Columns(gap + piece);
    }
  }
  return text;
}

}  // namespace

std::string HelpPresetLines(TLanguage language) {
  const bool english = language == TLanguage::English;
  const std::string indent(20, ' ');
  std::string text;
  for (const TModel& preset : ModelPresets()) {
    const TMaterial& m = preset.material;
    if (m.key == "default") continue;  // the fixed model, described with the model's defaults
    const bool silicon = m.massTemperature == TMassTemperature::Silicon;
    const TModelBands bands = ComputeModelBands(300, {39, 1e16, 45, 1e11}, preset);
    const std::string densities = "Nc " + Scientific(static_cast<double>(bands.conduction)) + ", Nv " +
                                  Scientific(static_cast<double>(bands.valence));
    const std::string ni = "ni(300 K) = " + Scientific(IntrinsicDensity(300, preset)) + " cm^-3\n";
    std::string key = "           " + m.key;
    key.resize(std::max<std::size_t>(key.size() + 1, 20), ' ');
    text += key + "Eg(0) " + Printed("%#.4g", m.bandGapAtZero) + " eV, alpha " +
            Scientific(m.varshniAlpha, 4) + " eV/K, beta " + Printed("%g", m.varshniBeta) + " K; me " +
            Printed("%.4g", m.electronMassRatio) + ", mh " + Printed("%.4g", m.holeMassRatio) +
            (silicon ? " at 300 K" : "") + "\n" + indent;
    if (silicon)
      text += english ? "(" + densities + "), changing with T as Green's fit (1990);\n" + indent + ni
                      : "（" + densities + "）、T による変化は Green のフィット（1990）;\n" + indent + ni;
    else
      text += english ? "(" + densities + " at 300 K); " + ni : "（300 K で " + densities + "）; " + ni;
  }
  return text;
}

std::string HelpDopantLines(TLanguage language) {
  const bool english = language == TLanguage::English;
  const auto groups = Groups([](const std::string& a, const std::string& b) {
    return DopantPresets(a).data() == DopantPresets(b).data();
  });
  std::vector<std::string> words{english ? "Dopants (meV):" : "ドーパント（meV）:"};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::span<const TDopantPreset> dopants = DopantPresets(groups[g].front());
    if (dopants.empty()) continue;
    std::string name = groups[g].front();
    for (std::size_t k = 1; k < groups[g].size(); ++k)
      name += english ? " (and " + groups[g][k] + ")" : "（と " + groups[g][k] + "）";
    // Whole numbers as whole numbers (si: 45) unless a depth of the material has a tenth (ge: 12.0).
    bool whole = true;
    for (const TDopantPreset& dopant : dopants)
      whole = whole && dopant.depthMeV == static_cast<int>(dopant.depthMeV);
    for (std::size_t d = 0; d < dopants.size(); ++d) {
      std::string item = dopants[d].element;
      // Dopants of one depth in a row share it: "Si, Se, Te, Sn 5.8".
      if (d + 1 < dopants.size() && dopants[d + 1].depthMeV == dopants[d].depthMeV) {
        item += ",";
      } else {
        char depth[32];
        std::snprintf(depth, sizeof depth, whole ? "%g" : "%.1f", dopants[d].depthMeV);
        item += std::string(" ") + depth + (d + 1 < dopants.size() ? "," : g + 1 < groups.size() ? ";" : ".");
      }
      if (d == 0) item = name + (static_cast<unsigned char>(name.back()) >= 0x80 ? "" : " ") + item;
      words.push_back(item);
    }
  }
  return Wrap(words, 0) + "\n";
}

std::string HelpMottList(TLanguage language, int column) {
  const bool english = language == TLanguage::English;
  const auto groups = Groups([](const std::string& a, const std::string& b) {
    const auto x = MottDensity(a), y = MottDensity(b);
    return x && y && x->donors == y->donors && x->acceptors == y->acceptors;
  });
  std::vector<std::string> words;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const auto mott = MottDensity(groups[g].front());
    if (!mott) continue;
    std::string item = groups[g].front();
    for (std::size_t k = 1; k < groups[g].size(); ++k) item += (english ? " and " : " と ") + groups[g][k];
    item += " " + Scientific(mott->donors) + " / " + Scientific(mott->acceptors);
    if (g + 1 < groups.size()) item += english ? "," : "、";
    words.push_back(item);
  }
  return Wrap(words, column);
}

std::string HelpDepthLoweringList(TLanguage language, int column) {
  const bool english = language == TLanguage::English;
  const auto lowering = [](const std::string& key) {
    for (const TModel& preset : ModelPresets())
      if (preset.material.key == key)
        return std::pair{preset.material.donorDepthLowering, preset.material.acceptorDepthLowering};
    return std::pair{0.0, 0.0};
  };
  const auto groups =
      Groups([&](const std::string& a, const std::string& b) { return lowering(a) == lowering(b); });
  std::string list;
  bool mott = false;
  for (const auto& group : groups) {
    const auto [donors, acceptors] = lowering(group.front());
    if (donors == 0 && acceptors == 0) continue;
    std::string names = group.front();
    for (std::size_t k = 1; k < group.size(); ++k) names += (english ? " and " : " と ") + group[k];
    const std::string numbers =
        donors == acceptors ? Scientific(donors) : Scientific(donors) + " / " + Scientific(acceptors);
    const bool setByMott = std::string_view(MaterialSources(group.front()).depthLowering) ==
                           std::string_view(kMottDepthLoweringSource);
    mott = mott || setByMott;
    if (list.empty())
      list = "a = " + numbers + (english ? " eV cm for " + names : " eV cm は " + names);
    else
      list += (english ? ", " : "、") + names + " " + numbers;
    if (!setByMott)
      list += english ? " (the value in common use, its primary source not confirmed)"
                      : "（広く使われる値で、一次資料は確かめられていません）";
  }
  if (mott)
    list += english ? " (donors / acceptors: dE reaches 0 at the Mott density)"
                    : "（ドナー / アクセプター: モット密度で dE が 0 になります）";
  return Broken(list, column, 22);
}

std::string HelpMobilityPresets(TLanguage language) {
  const bool english = language == TLanguage::English;
  const auto mobility = [](const std::string& key) -> const TMobilityModel& {
    for (const TModel& preset : ModelPresets())
      if (preset.material.key == key) return preset.material.mobility;
    return ModelPresets().front().material.mobility;
  };
  const auto groups =
      Groups([&](const std::string& a, const std::string& b) { return mobility(a) == mobility(b); });
  // "88 / 54.3", or one number where both carriers share it.
  const auto pair = [](double electrons, double holes, auto print) {
    return electrons == holes ? print(electrons) : print(electrons) + " / " + print(holes);
  };
  const auto g = [](double value) { return Printed("%g", value); };
  const auto sci = [](double value) { return Scientific(value); };
  const auto note = [english](const THelpNote& help) {
    const std::string text = english ? help.english : help.japanese;
    return text.empty() ? text : english ? " (" + text + ")" : "（" + text + "）";
  };
  std::string list = english ? "Presets (electrons / holes):" : "プリセット（電子 / 正孔）:";
  std::string masses;
  for (std::size_t k = 0; k < groups.size(); ++k) {
    const TMobilityModel& mu = mobility(groups[k].front());
    const TCarrierMobility& e = mu.electrons;
    const TCarrierMobility& h = mu.holes;
    const TMobilitySources sources = MobilitySources(groups[k].front());
    std::string names = groups[k].front();
    for (std::size_t n = 1; n < groups[k].size(); ++n) names += (english ? " and " : " と ") + groups[k][n];
    list += " " + names + " " + Printed("%g", e.lattice300) + " / " + Printed("%g", h.lattice300) + ", A " +
            Printed("%g", e.latticeExponent) + " / " + Printed("%g", h.latticeExponent) +
            note(sources.latticeLaws) + (english ? ", " : "、") +
            ImpurityScatteringKey(mu.impurityScattering) + (english ? " with " : " で ");
    const std::string conwell =
        pair(e.conductivityMass, h.conductivityMass, g) + ", EPS " + Printed("%.1f", mu.relativePermittivity);
    if (mu.impurityScattering == TImpurityScattering::ConwellWeisskopf) {
      list += (english ? "masses " : "質量 ") + conwell;
    } else {
      list += "mu_min " + pair(e.minimum300, h.minimum300, g) + ", N_ref " +
              pair(e.referenceDensity, h.referenceDensity, sci) + ", a " + pair(e.steepness, h.steepness, g);
      if (mu.impurityScattering == TImpurityScattering::CaugheyThomas)
        list += ", theta " + pair(e.referenceDensityExponent, h.referenceDensityExponent, g);
      masses += (masses.empty() ? " " : english ? ", " : "、") + names + " " + conwell;
    }
    list += note(sources.impurities) + ";";
  }
  if (!masses.empty())
    list += english ? " masses for conwell-weisskopf" + masses + "."
                    : " conwell-weisskopf の質量" + masses + "。";
  else
    list.back() = english ? '.' : ';';
  list += english ? " Outside these temperatures, where the reversal of R_H is printed, a line says so."
                  : "これらの温度の外側では、R_H の符号反転を出力するところで、そう述べる行が付きます。";
  return "  " + Broken(list, 2, 2) + "\n";
}

std::string HelpTransportColumns(const std::string& lead) {
  const std::string_view columns = kTransportCsvColumns;
  std::string text = lead;
  int column = Columns(lead);
  std::size_t start = 0;
  while (start < columns.size()) {
    const std::size_t comma = columns.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? columns.size() : comma + 1;
    const std::string_view piece = columns.substr(start, end - start);
    if (start > 0 && column + Columns(piece) > kHelpWidth) {
      text += "\n  ";
      column = 2;
    }
    text += piece;
    column += Columns(piece);
    start = end;
  }
  return text;
}

}  // namespace pnj
