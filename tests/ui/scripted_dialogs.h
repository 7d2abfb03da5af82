#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs/user_dialogs.h"

namespace pnj {

// Answers the file dialogs from a script and records every question and message, so no test ever
// waits on a modal window.
class TScriptedDialogs : public IUserDialogs {
 public:
  std::deque<std::optional<std::string>> fileAnswers;  // nothing left: the dialog is cancelled
  std::vector<std::string> askedWith;                  // the name each file dialog opened with
  std::deque<std::optional<TFamily>> familyAnswers;    // nothing left: the family dialog is cancelled
  std::vector<TInputTexts> familyAskedWith;            // the input texts each family dialog started from
  std::vector<char> familyDecimalSymbols;              // and the decimal symbol it read with
  std::deque<TReportPaper> paperAnswers;               // the report dialog's paper; nothing left: A4
  std::vector<TReportPaper> reportPapersAskedWith;     // the paper each report dialog opened with
  std::deque<std::optional<TMeasuredDataChoice>> measuredAnswers;  // nothing left: cancelled
  std::vector<std::string> errors;
  std::vector<std::string> informations;

  std::optional<std::string> AskSaveFileName(const std::string& currentName) override {
    return Answer(currentName);
  }
  std::optional<std::string> AskOpenFileName(const std::string& currentName) override {
    return Answer(currentName);
  }
  std::optional<std::string> AskImageFileName(const std::string& currentName) override {
    return Answer(currentName);
  }
  std::optional<std::string> AskCsvFileName(const std::string& currentName) override {
    return Answer(currentName);
  }
  std::optional<std::string> AskWorkspaceSaveFileName(const std::string& currentName) override {
    return Answer(currentName);
  }
  std::optional<std::string> AskWorkspaceOpenFileName(const std::string& currentName) override {
    return Answer(currentName);
  }
  std::optional<TReportFileChoice> AskReportFile(const std::string& currentName,
                                                 TReportPaper currentPaper) override {
    reportPapersAskedWith.push_back(currentPaper);
    const std::optional<std::string> name = Answer(currentName);
    if (!name) return std::nullopt;
    TReportPaper paper = TReportPaper::A4;
    if (!paperAnswers.empty()) {
      paper = paperAnswers.front();
      paperAnswers.pop_front();
    }
    return TReportFileChoice{*name, paper};
  }
  std::optional<TFamily> AskFamily(const TInputTexts& current, char decimalSymbol) override {
    familyAskedWith.push_back(current);
    familyDecimalSymbols.push_back(decimalSymbol);
    if (familyAnswers.empty()) return std::nullopt;
    const std::optional<TFamily> answer = familyAnswers.front();
    familyAnswers.pop_front();
    // Not `return answer;`: moving the optional out trips gcc 12's -Wmaybe-uninitialized at -O1.
    if (!answer) return std::nullopt;
    return *answer;
  }
  std::optional<TMeasuredDataChoice> AskMeasuredData() override {
    if (measuredAnswers.empty()) return std::nullopt;
    auto answer = measuredAnswers.front();
    measuredAnswers.pop_front();
    return answer;
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void ShowInformation(const std::string& text) override { informations.push_back(text); }

 private:
  std::optional<std::string> Answer(const std::string& currentName) {
    askedWith.push_back(currentName);
    if (fileAnswers.empty()) return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }
};

}  // namespace pnj
