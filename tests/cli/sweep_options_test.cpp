#include "cli/sweep_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pnj {
namespace {

TEST(SweepOptions, InputsFormatOutputAndShowInBothSpellings) {
  constexpr TOutputFormat kTable = TOutputFormat::Table;
  const struct {
    std::vector<std::string> arguments;
    TInputTexts inputs;
    std::string output;  // "-" for none
    std::string show;    // "-" for none
    TOutputFormat format = TOutputFormat::Table;
  } cases[] = {
      {{}, {"39", "1e16", "45", "1e11"}, "-", "-"},
      {{"--ed", "40", "--nd=2e15", "--ea", "50", "--na=1e13"}, {"40", "2e15", "50", "1e13"}, "-", "-"},
      {{"--na", "x", "--na", "y"}, {"39", "1e16", "45", "y"}, "-", "-"},  // the last one counts
      {{"--nd="}, {"39", "", "45", "1e11"}, "-", "-"},
      {{"--ed", "--nd"}, {"--nd", "1e16", "45", "1e11"}, "-", "-"},  // a value may look like an option
      {{"--ed=a=b"}, {"a=b", "1e16", "45", "1e11"}, "-", "-"},
      {{"--output", "r.txt", "--ed", "5"}, {"5", "1e16", "45", "1e11"}, "r.txt", "-"},
      {{"--show=r.txt"}, {"39", "1e16", "45", "1e11"}, "-", "r.txt"},
      {{"--format", "csv"}, {"39", "1e16", "45", "1e11"}, "-", "-", TOutputFormat::Csv},
      {{"--format=json", "--output", "r.json"},
       {"39", "1e16", "45", "1e11"},
       "r.json",
       "-",
       TOutputFormat::Json},
      {{"--format", "json", "--format=table"}, {"39", "1e16", "45", "1e11"}, "-", "-", kTable},
      {{"--show", "r.txt", "--format", "table"}, {"39", "1e16", "45", "1e11"}, "-", "r.txt", kTable},
  };
  for (const auto& c : cases) {
    const TOptionsParse parse = ParseSweepOptions(c.arguments);
    const std::string trace = c.arguments.empty() ? "(none)" : c.arguments[0];
    ASSERT_EQ(parse.error, "") << trace;
    EXPECT_EQ(parse.options.inputs, c.inputs) << trace;
    EXPECT_EQ(parse.options.output ? parse.options.outputFile : "-", c.output) << trace;
    EXPECT_EQ(parse.options.show ? parse.options.showFile : "-", c.show) << trace;
    EXPECT_EQ(parse.options.format, c.format) << trace;
    EXPECT_FALSE(parse.options.help);
  }
  EXPECT_TRUE(ParseSweepOptions({"-h"}).options.help);
  EXPECT_TRUE(ParseSweepOptions({"--ed", "5", "--help"}).options.help);
}

TEST(SweepOptions, WrongCommandLinesSayWhatIsWrong) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"extra"}, "unknown option 'extra'"},
      {{"-e"}, "unknown option '-e'"},
      {{"--ed"}, "option '--ed' needs a value"},
      {{"--output"}, "option '--output' needs a value"},
      {{"--show", "x.txt", "--ed", "40"}, "--show takes no other option"},
      {{"--output", "x.txt", "--show", "y.txt"}, "--show takes no other option"},
      {{"--format"}, "option '--format' needs a value"},
      {{"--format", "xml"}, "unknown format 'xml' (table, csv or json)"},
      {{"--format=CSV"}, "unknown format 'CSV' (table, csv or json)"},
      {{"--format="}, "unknown format '' (table, csv or json)"},
      {{"--show", "x.txt", "--format", "csv"}, "--show prints only --format table"},
      {{"--format=json", "--show", "x.txt"}, "--show prints only --format table"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSweepOptions(c.arguments).error, c.error) << c.arguments[0];
}

}  // namespace
}  // namespace pnj
