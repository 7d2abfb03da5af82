#include "options/report_options.h"

#include <optional>

#include "core/message_language.h"
#include "core/messages.h"

namespace pnj {
namespace {

constexpr std::string_view kReport = "--report";
constexpr std::string_view kPaper = "--paper";

// The value of "--name VALUE" or "--name=VALUE" at arguments[i]; advances i past it. Nothing when
// arguments[i] is another option.
std::optional<std::string> ValueOf(const std::vector<std::string>& arguments, std::size_t& i,
                                   std::string_view name, std::string& error) {
  const std::string& argument = arguments[i];
  if (argument == name) {
    if (i + 1 >= arguments.size()) {
      error = InLanguage(MessageLanguage(), std::string(name) + " には値が必要です",
                         std::string(name) + " needs a value");
      return std::string();
    }
    return arguments[++i];
  }
  if (argument.size() > name.size() && argument.compare(0, name.size(), name) == 0 &&
      argument[name.size()] == '=')
    return argument.substr(name.size() + 1);
  return std::nullopt;
}

}  // namespace

bool AsksForReport(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    if (argument == kReport || argument.rfind(std::string(kReport) + "=", 0) == 0) return true;
  return false;
}

TReportOptionsParse ParseReportOptions(const std::vector<std::string>& arguments) {
  TReportOptionsParse parse;
  TReportOptions& options = parse.options;
  bool reportGiven = false;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < arguments.size() && parse.error.empty(); ++i) {
    if (const auto file = ValueOf(arguments, i, kReport, parse.error)) {
      options.reportFile = *file;
      reportGiven = true;
    } else if (const auto paper = ValueOf(arguments, i, kPaper, parse.error)) {
      if (*paper == "a4") {
        options.paper = TReportPaper::A4;
      } else if (*paper == "letter") {
        options.paper = TReportPaper::Letter;
      } else if (parse.error.empty()) {
        parse.error =
            InLanguage(MessageLanguage(), "--paper は a4 か letter です（'" + *paper + "' ではなく）",
                       "--paper must be a4 or letter, not '" + *paper + "'");
      }
    } else {
      rest.push_back(arguments[i]);
    }
  }
  if (!parse.error.empty()) return parse;
  const TOptionsParse sweep = ParseSweepOptions(rest);
  if (!sweep.error.empty()) {
    parse.error = sweep.error;
    return parse;
  }
  options.calculation = sweep.options;
  options.help = sweep.options.help;
  if (options.help) return parse;
  if (!reportGiven || options.reportFile.empty()) {
    parse.error =
        InLanguage(MessageLanguage(), "--report にはファイル名が必要です", "--report needs a file name");
  } else if (sweep.options.family) {
    parse.error =
        InLanguage(MessageLanguage(), "--report が書くのは一つの計算です: 各入力に値を一つずつ与えてください",
                   "--report writes one calculation: give each input one value");
  } else if (sweep.options.format != TOutputFormat::Table || sweep.options.output || sweep.options.show ||
             sweep.options.slope) {
    parse.error = InLanguage(MessageLanguage(),
                             "--format、--output、--show と --slope は pnjunction-sweep のもので、--report "
                             "のものではありません",
                             "--format, --output, --show and --slope are pnjunction-sweep's, not --report's");
  } else if (sweep.options.data && !sweep.options.fit) {
    parse.error =
        InLanguage(MessageLanguage(), "--data には --fit LIST が必要です", "--data needs --fit LIST");
  } else if (const TParsedInput parsed = ParseDopingInput(sweep.options.inputs, '.'); parsed.error) {
    parse.error = MessageText(*parsed.error);
  } else if (const TModelProblem problem = CheckModel(sweep.options.model); problem != TModelProblem::None) {
    parse.error = ModelProblemText(problem);
  }
  return parse;
}

std::string ReportUsage(TLanguage l) {
  return InLanguage(
      l,
      "使い方: pnjunction --report FILE [--paper a4|letter] [--ed TEXT] [--nd TEXT] [--ea TEXT] [--na TEXT]\n"
      "                   [--material NAME] [--statistics NAME] [--gd G] [--ga G]\n"
      "                   [--eg0 EV] [--alpha EV_PER_K] [--beta K] [--me RATIO] [--mh RATIO]\n"
      "                   [--data DATA --fit ed,nd,ea,na,rh [--column n|p|rh] [--hall-factor R]]\n"
      "        pnjunction --report FILE [--paper a4|letter] --workspace WORKSPACE\n"
      "ウィンドウを開かずに、一つの計算の実験レポート（PDF）をウィンドウの言語で書きます。--workspace では\n"
      "その最後の計算のレポートで、ほかの計算もグラフに並べて描きます。--data では測定データの表（1〜3 "
      "列目に\n"
      "T、量、その不確かさ）と、入力から始めて並べたパラメーターをフィットし、ほかをその値に固定した結果も\n"
      "載せます。既存の FILE は新しいものを書き終えてから置き換えます。\n"
      "終了ステータス: 成功で 0、FILE、DATA または WORKSPACE を読めない、書けないときに 1、無効な数値、\n"
      "オプション、データの表またはワークスペースファイルで 2。\n",
      "Usage: pnjunction --report FILE [--paper a4|letter] [--ed TEXT] [--nd TEXT] [--ea TEXT] [--na TEXT]\n"
      "                  [--material NAME] [--statistics NAME] [--gd G] [--ga G]\n"
      "                  [--eg0 EV] [--alpha EV_PER_K] [--beta K] [--me RATIO] [--mh RATIO]\n"
      "                  [--data DATA --fit ed,nd,ea,na,rh [--column n|p|rh] [--hall-factor R]]\n"
      "       pnjunction --report FILE [--paper a4|letter] --workspace WORKSPACE\n"
      "Writes the lab report (PDF) of one calculation without opening the window, in the window's\n"
      "language; with --workspace, of its last calculation, the others drawn beside it on the charts;\n"
      "with --data, also the measured table (T, the quantity, its uncertainty in columns 1-3) and the\n"
      "fit of the parameters listed, started from the inputs, the others fixed at them;\n"
      "an existing FILE is replaced only once the new one is written in full.\n"
      "Exit status: 0 on success, 1 when FILE, DATA or WORKSPACE cannot be read or written,\n"
      "2 for an invalid number, option, data table or workspace file.\n");
}

}  // namespace pnj
