#pragma once

// What the window opened and closed during a step of the window-model test.
#include <QtCore/QEvent>
#include <QtCore/QObject>

#include <optional>
#include <string>
#include <vector>

#include "tests/ui/scripted_dialogs.h"
#include "tests/ui/window_model/plain_model.h"

namespace pnj::window_model {

// The scripted answers, plus one log of every dialog in the order the window opened them.
class TLoggingDialogs : public TScriptedDialogs {
 public:
  std::vector<std::string> log;

  std::optional<std::string> AskSaveFileName(const std::string& currentName) override {
    log.push_back(AskedEntry("save", currentName));
    return TScriptedDialogs::AskSaveFileName(currentName);
  }
  std::optional<std::string> AskOpenFileName(const std::string& currentName) override {
    log.push_back(AskedEntry("open", currentName));
    return TScriptedDialogs::AskOpenFileName(currentName);
  }
  std::optional<std::string> AskWorkspaceSaveFileName(const std::string& currentName) override {
    log.push_back(AskedEntry("workspace save", currentName));
    return TScriptedDialogs::AskWorkspaceSaveFileName(currentName);
  }
  std::optional<std::string> AskWorkspaceOpenFileName(const std::string& currentName) override {
    log.push_back(AskedEntry("workspace open", currentName));
    return TScriptedDialogs::AskWorkspaceOpenFileName(currentName);
  }
  std::optional<std::string> AskImageFileName(const std::string& currentName) override {
    log.push_back(AskedEntry("image", currentName));
    return TScriptedDialogs::AskImageFileName(currentName);
  }
  void ShowError(const std::string& text) override {
    log.push_back("error: " + text);
    TScriptedDialogs::ShowError(text);
  }
  void ShowInformation(const std::string& text) override {
    log.push_back(InformationEntry(text));
    TScriptedDialogs::ShowInformation(text);
  }
};

class TCloseCounter : public QObject {
 public:
  int closes = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) ++closes;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace pnj::window_model
