#include "options/sweep_messages.h"

#include "core/messages.h"

namespace pnj {
namespace {

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

}  // namespace

std::string UnknownOptionMessage(std::string_view argument, TLanguage l) {
  return InLanguage(l, "不明なオプション " + Quoted(argument) + " です",
                    "unknown option " + Quoted(argument));
}

std::string OptionNeedsValueMessage(std::string_view option, TLanguage l) {
  return InLanguage(l, "オプション " + Quoted(option) + " には値が必要です",
                    "option " + Quoted(option) + " needs a value");
}

std::string OptionNeedsNumberMessage(std::string_view option, const std::string& value, TLanguage l) {
  return InLanguage(l,
                    "オプション " + Quoted(option) + " には数値が必要です（" + Quoted(value) + " ではなく）",
                    "option " + Quoted(option) + " needs a number, not " + Quoted(value));
}

std::string UnknownFormatMessage(const std::string& value, TLanguage l) {
  return InLanguage(l, "不明な形式 " + Quoted(value) + " です（table、csv または json）",
                    "unknown format " + Quoted(value) + " (table, csv or json)");
}

std::string UnknownMaterialMessage(const std::string& value, TLanguage l) {
  return InLanguage(l, "不明な材料 " + Quoted(value) + " です（" + MaterialKeysText(l) + "）",
                    "unknown material " + Quoted(value) + " (" + MaterialKeysText(l) + ")");
}

std::string UnknownStatisticsMessage(const std::string& value, TLanguage l) {
  return InLanguage(l, "不明な統計 " + Quoted(value) + " です（boltzmann または fermi-dirac）",
                    "unknown statistics " + Quoted(value) + " (boltzmann or fermi-dirac)");
}

std::string TwoFamiliesMessage(std::string_view first, std::string_view second, TLanguage l) {
  return InLanguage(
      l,
      "複数の値をとれる入力は一つだけです（" + Quoted(first) + " と " + Quoted(second) + " の両方ではなく）",
      "only one input may take several values, not both " + Quoted(first) + " and " + Quoted(second));
}

std::string FamilyProblemMessage(std::string_view option, const TFamilyValues& values, TLanguage l) {
  const std::string name = Quoted(option);
  const std::string text = Quoted(values.text);
  switch (values.problem) {
    case TFamilyProblem::None:
      break;
    case TFamilyProblem::EmptyList:
      return InLanguage(l, "オプション " + name + " の値の並びが空です",
                        "the list of option " + name + " is empty");
    case TFamilyProblem::EmptyItem:
      return InLanguage(l, "オプション " + name + " の値の並びに空の項目があります: " + text,
                        "the list of option " + name + " has an empty item: " + text);
    case TFamilyProblem::NotANumber:
      return InLanguage(l, "オプション " + name + " には数値が必要です（" + text + " ではなく）",
                        "option " + name + " needs numbers, not " + text);
    case TFamilyProblem::RangeForm:
      return InLanguage(l,
                        "オプション " + name +
                            " には範囲 START:END:STEP または START:END:decade が必要です（" + text +
                            " ではなく）",
                        "option " + name + " needs a range START:END:STEP or START:END:decade, not " + text);
    case TFamilyProblem::Reversed:
      return InLanguage(l, "オプション " + name + " の範囲の終わりが始まりより小さくなっています",
                        "the range of option " + name + " ends below its start");
    case TFamilyProblem::StepNotPositive:
      return InLanguage(
          l, "オプション " + name + " の刻みは 0 より大きくなければなりません（" + text + " ではなく）",
          "the step of option " + name + " must be greater than 0, not " + text);
    case TFamilyProblem::DecadeStartNotPositive:
      return InLanguage(l,
                        "オプション " + name + " の桁ごとの範囲は 0 より大きい値から始めてください（" + text +
                            " ではなく）",
                        "a range of option " + name + " by decades must start above 0, not " + text);
    case TFamilyProblem::TooManyValues: {
      const std::string most = std::to_string(kMostFamilyValues);
      return InLanguage(l, "オプション " + name + " の値が " + most + " 個を超えています",
                        "option " + name + " gives more than " + most + " values");
    }
  }
  return {};
}

std::string ShowAloneMessage(TLanguage l) {
  return InLanguage(l, "--show にはほかのオプションを付けられません", "--show takes no other option");
}

std::string ShowTableOnlyMessage(TLanguage l) {
  return InLanguage(l, "--show が出力するのは --format table だけです", "--show prints only --format table");
}

std::string WorkspaceAloneMessage(TLanguage l) {
  return InLanguage(l,
                    "--workspace には入力やモデルのオプションを付けられません: ファイルがそれを持っています",
                    "--workspace takes no input or model option: the file holds them");
}

std::string WorkspaceOutputMessage(TLanguage l) {
  return InLanguage(
      l,
      "--format table での --output が保存するのは表一つで、ワークスペースではありません; "
      "--format csv か json を使ってください",
      "--output with --format table saves one table, not a workspace; use --format csv or json");
}

std::string CsvCaptionFormatMessage(TLanguage l) {
  return InLanguage(l, "--csv-caption には --format csv が必要です", "--csv-caption needs --format csv");
}

std::string FamilyOutputMessage(TLanguage l) {
  return InLanguage(l,
                    "--format table での --output が保存するのは表一つで、ファミリーではありません; "
                    "--format csv か json を使ってください",
                    "--output with --format table saves one table, not a family; use --format csv or json");
}

std::string TryHelpLine(std::string_view program, TLanguage l) {
  const std::string help = Quoted(std::string(program) + " --help");
  return InLanguage(l, "詳しくは " + help + " を実行してください。",
                    "Try " + help + " for more information.");
}

}  // namespace pnj
