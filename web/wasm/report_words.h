/*
 * Holds the report's wording as Japanese and English pairs and the two functions that turn a pair
 * into finished text. Say picks the language and returns a string of its own, and Arg then puts a
 * value in the place of a marker such as "%1". A text with several places goes through Arg once
 * for each, with the marker named for those other than "%1". Both languages of a pair must
 * therefore use the same markers for the same values, since the callers fill them without knowing
 * which language was picked.
 */
#pragma once

#include <string>
#include <string_view>

#include "core/message_language.h"

// The lab report's words as the window's report writes them: the Japanese of ui/report and ui/pages,
// the English its translation file gives them.
namespace pnj::web {

// Filled by position, Japanese first; swapped texts would still compile. Both must be given: an
// omitted English text would be a null pointer, from which Say cannot build a string.
struct TWords {
  const char* japanese;
  const char* english;
};

// Any language other than English gets the Japanese text.
inline std::string Say(const TWords& words, TLanguage language) {
  return language == TLanguage::English ? words.english : words.japanese;
}

// "%1" (or "%2") replaced by the text, as the window's texts take their arguments.
inline std::string Arg(std::string format, std::string_view text, std::string_view marker = "%1") {
  // Replaces the first match only, and a format without the marker comes back unchanged. A later
  // call also searches text inserted earlier: a file called "a%2.csv" put in first would take the
  // value meant for "%2", so free text goes in last.
  const std::size_t at = format.find(marker);
  // The check is needed because replace throws when given npos as its position.
  if (at != std::string::npos) format.replace(at, marker.size(), text);
  return format;
}

namespace words {

inline constexpr TWords kTitle{"実験レポート: pn接合半導体の温度依存性",
                               "Lab report: temperature dependence of a pn-junction semiconductor"};
inline constexpr TWords kDate{"作成日: %1", "Date: %1"};
inline constexpr TWords kInputs{"入力", "Inputs"};
// The density fit's section puts the material's name here and appends the statistics after a
// comma.
inline constexpr TWords kModel{"モデル: %1", "Model: %1"};
inline constexpr TWords kQuantity{"量", "Quantity"};
inline constexpr TWords kSymbol{"記号", "Symbol"};
inline constexpr TWords kValue{"値", "Value"};
inline constexpr TWords kUnit{"単位", "Unit"};
inline constexpr TWords kSource{"出典", "Source"};
// The formulas are written out in both texts and only the closing words differ, so a change to a
// formula has to be made twice.
inline constexpr TWords kFormulas{
    "Eg(T) = Eg(0) - α T² / (T + β);  Nc,v = 4.83e15 (m T)^(3/2) cm^-3;  T = 10, 20, …, 1000 K;  Ef: "
    "電荷中性条件の二分法",
    "Eg(T) = Eg(0) - α T² / (T + β);  Nc,v = 4.83e15 (m T)^(3/2) cm^-3;  T = 10, 20, …, 1000 K;  Ef: "
    "bisection of charge neutrality"};
inline constexpr TWords kNotes{"領域と注記", "Regimes and notes"};
inline constexpr TWords kCharts{"グラフ", "Charts"};
inline constexpr TWords kResults{"計算結果", "Results"};
inline constexpr TWords kFixedModel{"固定モデル (プログラムの定数)", "Fixed model (the program's constants)"};
inline constexpr TWords kTyped{"入力値", "Value entered"};
inline constexpr TWords kSiliconMasses{"Si の温度変化", "Silicon's change with T"};
inline constexpr TWords kConstant{"一定", "Constant"};

inline constexpr TWords kBandGapAtZero{"バンドギャップ (T = 0 K)", "Band gap (T = 0 K)"};
inline constexpr TWords kVarshniAlpha{"Varshni 係数", "Varshni coefficient"};
inline constexpr TWords kVarshniBeta{"Varshni 温度", "Varshni temperature"};
inline constexpr TWords kElectronMass{"電子の状態密度有効質量比", "Electron density-of-states mass ratio"};
inline constexpr TWords kHoleMass{"正孔の状態密度有効質量比", "Hole density-of-states mass ratio"};
inline constexpr TWords kStatistics{"キャリア統計", "Carrier statistics"};
inline constexpr TWords kDonorDegeneracy{"ドナー準位の縮退度", "Donor level degeneracy"};
inline constexpr TWords kAcceptorDegeneracy{"アクセプタ準位の縮退度", "Acceptor level degeneracy"};
inline constexpr TWords kMassTemperature{"有効質量の温度変化", "Mass change with temperature"};
inline constexpr TWords kDonorLowering{"ドナー準位の濃度による低下", "Donor level lowering with density"};
inline constexpr TWords kAcceptorLowering{"アクセプタ準位の濃度による低下",
                                          "Acceptor level lowering with density"};
inline constexpr TWords kBoltzmann{"ボルツマン定数", "Boltzmann constant"};
inline constexpr TWords kPrefactor{"有効状態密度の係数", "Effective density-of-states factor"};

// The regime caption and the limit notes, as the new pages say them.
inline constexpr TWords kJoined{"%1、%2", "%1; %2"};
inline constexpr TWords kDegenerate{"縮退 %1", "degenerate %1"};
inline constexpr TWords kBoltzmannDegenerate{
    "縮退領域（%1）ではボルツマン統計は不正確です: フェルミ・ディラック統計が必要です",
    "Boltzmann statistics are wrong in the degenerate range (%1): Fermi-Dirac is needed"};
// The names Nd1 here and Na1 in the next pair are part of the text; only the density is filled in.
inline constexpr TWords kDonorsMott{
    "Nd1 がモット密度 %1 cm^-3 を超えています: 孤立した準位のモデルの範囲外です",
    "Nd1 is above the Mott density %1 cm^-3: beyond a model of isolated levels"};
inline constexpr TWords kAcceptorsMott{
    "Na1 がモット密度 %1 cm^-3 を超えています: 孤立した準位のモデルの範囲外です",
    "Na1 is above the Mott density %1 cm^-3: beyond a model of isolated levels"};
// The sign in "10 %" is followed by a space, so Arg does not take it for a place. These texts are
// not printf formats.
inline constexpr TWords kEarlyStop{
    "固定モデルの許容誤差のため、%1 の n と p は中性の解から 10 % 以上ずれています",
    "At %1 the fixed model's tolerance leaves n and p over 10 % from the neutral solution"};

// The part of a density fit, as ui/report/fit_section.cpp words it.
inline constexpr TWords kFitHeading{"測定データとフィット", "Measured data and fit"};
// %1 is the source, %2 the quantity and %3 the number of points.
inline constexpr TWords kFitData{"データ: %1 (%2, %3 点)", "Data: %1 (%2, %3 points)"};
// Shared by the density and transport sections, which both leave the line out when no parameter is
// free.
inline constexpr TWords kFreeParameters{"自由なパラメータ: %1", "Free parameters: %1"};
inline constexpr TWords kFixedParameters{"固定したパラメータ: %1", "Fixed parameters: %1"};
// Takes the carrier's letter, "n" or "p", for R_H data too: the heading reads "Residual ln p" for
// holes.
inline constexpr TWords kResidual{"残差 ln %1", "Residual ln %1"};
inline constexpr TWords kCorrelationMatrix{"相関行列", "Correlation matrix"};
inline constexpr TWords kFitOutOfDate{"モデルが変わりました: このフィットは古くなっています",
                                      "The model has changed: this fit is out of date"};

// The part of a transport fit, as ui/report/transport_fit_section.cpp words it.
inline constexpr TWords kTransportHeading{"輸送データとフィット", "Transport data and fit"};
// %2 counts the points with a resistivity and %3 those with a Hall coefficient; a point with both
// is counted in each. Twelve and eight of them in run.csv give "run.csv: 12 ρ and 8 R_H values".
inline constexpr TWords kTransportData{"%1: ρ %2 点、R_H %3 点", "%1: %2 ρ and %3 R_H values"};

}  // namespace words
}  // namespace pnj::web
