#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>

#include <cerrno>
#include <utility>

#include "core/messages.h"
#include "ui/texts/display_text.h"
#include "ui/window/application.h"

namespace pnj {
namespace {

TError FileError(TErrorCode code, int numbersRead, std::string text = {}) {
  TError error = MakeError(code, std::move(text));
  error.numbersRead = numbersRead;
  return error;
}

TError SizedError(TErrorCode code, std::string fileName, long long number, std::size_t offset = 0) {
  TError error = MakeFileError(code, std::move(fileName));
  error.number = number;
  error.offset = offset;
  return error;
}

TError NotRegularOpenFailure(std::string fileName) {
  TError error = MakeFileError(TErrorCode::FileOpenFailed, std::move(fileName));
  error.notRegular = true;
  return error;
}

// Every error code, with each reason a failed write or read can give.
const struct {
  TError error;
  const char* english;
} kErrors[] = {
    {MakeError(TErrorCode::NotANumber, "1e16x"), "'1e16x' is not a valid number"},
    {MakeError(TErrorCode::Overflow), "Floating-point overflow"},
    {MakeError(TErrorCode::InvalidOperation), "Invalid floating-point operation"},
    {MakeError(TErrorCode::ZeroDivide), "Floating-point division by zero"},
    {MakeFileError(TErrorCode::FileOpenFailed, "/tmp/a.txt"), "The file could not be opened"},
    {MakeFileError(TErrorCode::FileOpenFailed, "/tmp/a.txt", EACCES),
     "The file could not be opened (access denied)"},
    {MakeFileError(TErrorCode::FileOpenFailed, "/tmp/a.txt", ENOENT), "The file could not be opened"},
    {NotRegularOpenFailure("/dev/zero"), "The file could not be opened (not a regular file)"},
    {MakeFileError(TErrorCode::FileNotRegular, "/dev/zero"), "/dev/zero is not a regular file"},
    {SizedError(TErrorCode::FileTooLarge, "big.csv", 4 << 20), "big.csv is larger than 4 MiB"},
    {SizedError(TErrorCode::WorkspaceTooDeep, "deep.json", 64, 68),
     "The workspace file 'deep.json' is nested too deep (the limit is 64 levels, byte 68)"},
    {MakeFileError(TErrorCode::FileWriteFailed, "/tmp/a.txt", ENOSPC),
     "Could not write to the file '/tmp/a.txt' (not enough disk space)"},
    {MakeFileError(TErrorCode::FileWriteFailed, "/tmp/a.txt", EDQUOT),
     "Could not write to the file '/tmp/a.txt' (disk quota exceeded)"},
    {MakeFileError(TErrorCode::FileWriteFailed, "/tmp/a.txt", EFBIG),
     "Could not write to the file '/tmp/a.txt' (file too large)"},
    {MakeFileError(TErrorCode::FileWriteFailed, "/tmp/%1.txt", EIO),
     "Could not write to the file '/tmp/%1.txt' (input/output error)"},
    {MakeFileError(TErrorCode::FileWriteFailed, "a.txt", EPERM),
     "Could not write to the file 'a.txt' (access denied)"},
    {MakeFileError(TErrorCode::FileWriteFailed, "a.txt", EROFS),
     "Could not write to the file 'a.txt' (read-only file system)"},
    {MakeFileError(TErrorCode::FileReadFailed, "結果.txt", EACCES),
     "Could not read the file '結果.txt' (access denied)"},
    {MakeFileError(TErrorCode::FileReadFailed, "a.txt", 71),
     "Could not read the file 'a.txt' (error number 71)"},
    {FileError(TErrorCode::FileDataEnded, 17),
     "Could not read the results file: after 17 numbers, the data ended (400 are needed)"},
    {FileError(TErrorCode::FileTextNotANumber, 0, "abc"),
     "Could not read the results file: after 0 numbers, the text 'abc' is not a number (400 are needed)"},
    {FileError(TErrorCode::FileReadLimit, 399),
     "Could not read the results file: after 399 numbers, the reading limit of 16 MiB was reached (400 are "
     "needed)"},
};

TRegimes Regimes(TCarrierType type, TBoundary freezeOutEnd, TBoundary intrinsicStart) {
  TRegimes regimes;
  regimes.type = type;
  regimes.freezeOutEnd = freezeOutEnd;
  regimes.intrinsicStart = intrinsicStart;
  return regimes;
}

const TBoundary kAt149{TBoundary::TWhere::Inside, 149.55};
const TBoundary kBelow{TBoundary::TWhere::BelowRange, 0};
const TBoundary kAbove{TBoundary::TWhere::AboveRange, 0};

const struct {
  TRegimes regimes;
  const char* english;
} kRegimes[] = {
    {Regimes(TCarrierType::NType, kAt149, {TBoundary::TWhere::Inside, 808.76}),
     "n-type: freeze-out ends at 149.6 K, intrinsic range begins at 808.8 K"},
    {Regimes(TCarrierType::PType, kBelow, kAbove),
     "p-type: freeze-out ends below 10 K, intrinsic range begins above 1000 K"},
    {Regimes(TCarrierType::Intrinsic, kBelow, kBelow),
     "Compensated or undoped: intrinsic at all temperatures"},
};

const struct {
  std::vector<double> temperatures;
  const char* english;
} kUnconverged[] = {
    {{650},
     "The bisection did not reach its tolerance at these temperatures; the Ef shown is the end of the "
     "search interval: 650 K"},
    {{60, 70, 80, 100, 990, 1000},
     "The bisection did not reach its tolerance at these temperatures; the Ef shown is the end of the search "
     "interval: 60–80, 100, 990–1000 K"},
};

const struct {
  TModelProblem problem;
  const char* english;
} kProblems[] = {
    {TModelProblem::None, ""},
    {TModelProblem::DegeneracyNotPositive, "The degeneracy factors g_d and g_a must be positive"},
    {TModelProblem::MassNotPositive, "The density-of-states mass ratios must be positive"},
    {TModelProblem::VarshniOutOfRange, "The Varshni coefficients must be α ≥ 0 eV/K and β > 0 K"},
    {TModelProblem::GapNotPositive, "The band gap Eg(T) falls to 0 eV or below somewhere in 10–1000 K"},
};

TFamilyValues FamilyProblem(TFamilyProblem problem, std::string text = {}) {
  TFamilyValues values;
  values.problem = problem;
  values.text = std::move(text);
  return values;
}

const struct {
  TFamilyValues values;
  const char* english;
} kFamilyProblems[] = {
    {FamilyProblem(TFamilyProblem::None), ""},
    {FamilyProblem(TFamilyProblem::EmptyList), "The list of values is empty."},
    {FamilyProblem(TFamilyProblem::EmptyItem, "1e15;;1e16"), "The list of values has an empty item."},
    {FamilyProblem(TFamilyProblem::NotANumber, "1e1x"), "\"1e1x\" is not a number."},
    {FamilyProblem(TFamilyProblem::RangeForm, "1:2"), "Write the range as \"start:end:step\"."},
    {FamilyProblem(TFamilyProblem::Reversed), "The end of the range is below its start."},
    {FamilyProblem(TFamilyProblem::StepNotPositive, "-1"), "The step must be greater than 0."},
    {FamilyProblem(TFamilyProblem::DecadeStartNotPositive, "0"), "A range by decades must start above 0."},
    {FamilyProblem(TFamilyProblem::TooManyValues), "More than 100 values."},
};

TModel Custom() {
  TModel model = *FindModelPreset("ge");
  model.material.key = "custom";
  model.material.name = "ユーザー定義";
  model.material.varshniBeta = 1;
  return model;
}

// Without a translation the window shows core's Japanese texts exactly; with the English one
// installed, the English texts built from the fields.
TEST(DisplayText, CoreJapaneseTextsUnchangedWithoutATranslation) {
  for (const auto& c : kErrors)
    EXPECT_EQ(DisplayText(c.error).toStdString(), MessageText(c.error)) << c.english;
  for (long count : {1L, 37L})
    EXPECT_EQ(RangeErrorDisplayText(count).toStdString(), RangeErrorMessage(count));
  for (const auto& c : kUnconverged)
    EXPECT_EQ(UnconvergedDisplayText(c.temperatures).toStdString(), UnconvergedMessage(c.temperatures));
  for (const auto& c : kRegimes)
    EXPECT_EQ(RegimeDisplayText(c.regimes).toStdString(), RegimeCaption(c.regimes));
  for (const auto& c : kProblems)
    EXPECT_EQ(ModelProblemDisplayText(c.problem).toStdString(), ModelProblemText(c.problem));
  for (TStatistics s : {TStatistics::Boltzmann, TStatistics::FermiDirac})
    EXPECT_EQ(StatisticsDisplayName(s).toStdString(), StatisticsName(s));
  for (const auto& c : kFamilyProblems)
    EXPECT_EQ(FamilyProblemDisplayText(c.values).toStdString(), FamilyProblemText(c.values)) << c.english;
  for (const TModel& model : {DefaultModel(), *FindModelPreset("si"), Custom()}) {
    EXPECT_EQ(MaterialDisplayName(model.material).toStdString(), model.material.name);
    EXPECT_EQ(ModelDisplayLabel(model).toStdString(), ModelLabel(model));
  }
}

TEST(DisplayText, EnglishBuiltFromTheCodeAndItsFields) {
  QTranslator english;
  ASSERT_TRUE(LoadEnglishTranslation(english));
  UseWindowLanguage(TLanguage::English, english);
  for (const auto& c : kErrors) EXPECT_EQ(DisplayText(c.error).toStdString(), c.english);
  EXPECT_EQ(RangeErrorDisplayText(37).toStdString(), "exp: OVERFLOW error (37 times)");
  for (const auto& c : kUnconverged)
    EXPECT_EQ(UnconvergedDisplayText(c.temperatures).toStdString(), c.english);
  for (const auto& c : kRegimes) EXPECT_EQ(RegimeDisplayText(c.regimes).toStdString(), c.english);
  for (const auto& c : kProblems) EXPECT_EQ(ModelProblemDisplayText(c.problem).toStdString(), c.english);
  for (const auto& c : kFamilyProblems)
    EXPECT_EQ(FamilyProblemDisplayText(c.values).toStdString(), c.english);
  EXPECT_EQ(StatisticsDisplayName(TStatistics::Boltzmann).toStdString(), "Boltzmann");
  EXPECT_EQ(ModelDisplayLabel(DefaultModel()).toStdString(), "");
  EXPECT_EQ(MaterialDisplayName(DefaultModel().material).toStdString(), "Fixed model");
  TModel si = *FindModelPreset("si");
  si.statistics = TStatistics::FermiDirac;
  EXPECT_EQ(ModelDisplayLabel(si).toStdString(), "Si, Fermi-Dirac");
  EXPECT_EQ(ModelDisplayLabel(Custom()).toStdString(), "User-defined, Boltzmann");
  // A workspace's size limit in MiB when it is whole mebibytes, in bytes otherwise.
  for (const auto& [bytes, limit] :
       {std::pair{16LL << 20, "16 MiB"}, std::pair{(16LL << 20) + 1, "16777217 bytes"},
        std::pair{1000LL, "1000 bytes"}}) {
    TError error;
    error.code = TErrorCode::WorkspaceTooLarge;
    error.fileName = "lesson.json";
    error.number = bytes;
    EXPECT_EQ(DisplayText(error).toStdString(),
              std::string("The workspace file 'lesson.json' is too large (the limit is ") + limit + ")");
  }
  UseWindowLanguage(TLanguage::Japanese, english);
}

}  // namespace
}  // namespace pnj
