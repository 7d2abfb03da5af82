#include "tests/ui/main_window_parts.h"
#include "tests/ui/window_model/sequence.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace pnj::window_model {

TSequence::TStep TSequence::EditStep() {
  switch (Pick(8)) {
    case 0:
      // Inputs whose sweep overflows part way: the earlier rows stay.
      return {"inputs 600 / 1e308 / 45 / -1.7e308", [this] {
                const std::array<std::string, 4> texts{"600", "1e308", "45", "-1.7e308"};
                for (int i = 0; i < 4; ++i) SetInput(i, texts[i], false);
              }};
    case 1:
      // Back to inputs that fill the whole table, so that saves have something to write.
      return {"inputs typed back to 39 / 1e16 / 45 / 1e11", [this] {
                for (int i = 0; i < 4; ++i) SetInput(i, kDefaultInputs[i], true);
              }};
    default:
      break;
  }
  const int edit = Pick(4);
  const bool density = edit == 1 || edit == 3;
  const std::string text = RandomInput(density);
  const bool typed = text.size() < 30 && Pick(2) == 0;
  return {std::string(kEditNames[edit]) + " := " + Shortened(text) + (typed ? " typed" : " set"),
          [this, edit, text, typed] { SetInput(edit, text, typed); }};
}

std::string TSequence::RandomInput(bool density) {
  static const char* const kDepths[] = {"39", "45", "0", "-5", "12.5", "12,5", "600", "1000", "5000", "1e3"};
  static const char* const kDensities[] = {"1e16",     "1e11",    "1e15",   "0",      "-1e16",
                                           "1e22",     "1e30",    "2,5e15", "2.5e15", "1e308",
                                           "-1.7e308", "1.7e308", "1e400",  "1e309"};
  static const char* const kInvalid[] = {"abc", "", " ", "1e", "e5", "1..2", "--1", "1 2", "0x10", "1,5,"};
  switch (Pick(8)) {
    case 0:
      return kInvalid[Pick(std::size(kInvalid))];
    case 1:
      switch (Pick(4)) {
        case 0:
          return std::string(5000, '9');  // past the extended range while the digits are read
        case 1:
          return std::string(4999, '0') + "7";
        case 2:
          return "1" + std::string(Pick(2) ? 300 : 400, '0');  // 1e300, or 1e400 that no double holds
        default:
          return "0" + std::string(1, Pick(2) ? '.' : ',') + std::string(4998, '0') + "1";
      }
    default:
      return density ? kDensities[Pick(std::size(kDensities))] : kDepths[Pick(std::size(kDepths))];
  }
}

void TSequence::SetInput(int edit, const std::string& text, bool typed) {
  QLineEdit* field = Edits()[edit];
  if (typed) {
    field->clear();
    QTest::keyClicks(field, QString::fromStdString(text));
  } else {
    field->setText(QString::fromStdString(text));
  }
  model_.inputs[edit] = text;
}

TSequence::TStep TSequence::CalculateStep() {
  return {"calculate", [this] {
            Command(&TMainWindow::calculate, Parts(*window_).calculateButton);
            model_.Calculate();
          }};
}

void TSequence::Command(void (TMainWindow::*command)(), QPushButton* button) {
  if (Pick(2) == 0) {
    button->click();
  } else {
    (window_.get()->*command)();
  }
}

TSequence::TStep TSequence::SaveStep() {
  // As root every folder passes the checks made before the cells are converted; under /proc the
  // new file itself then cannot be made, so the cells' error comes first there.
  enum class TOutcome { Writes, RefusedAtOnce, RefusedAfterConversion };
  struct TTarget {
    const char* label;
    std::optional<std::string> path;
    TOutcome outcome;
    const char* writtenName;  // in the scratch folder
  };
  const TTarget targets[] = {
      {"cancelled", std::nullopt, TOutcome::RefusedAtOnce, nullptr},
      {"a.txt", Path("a.txt"), TOutcome::Writes, "a.txt"},
      {"b.txt", Path("b.txt"), TOutcome::Writes, "b.txt"},
      {"a file in a missing folder", Path("missing/results.txt"), TOutcome::RefusedAtOnce, nullptr},
      {"a folder", Path("folder"), TOutcome::RefusedAtOnce, nullptr},
      {"a name ending in /", Path("folder/"), TOutcome::RefusedAtOnce, nullptr},
      {"a new file under /proc", std::string(kProcTarget), TOutcome::RefusedAfterConversion, nullptr},
      {"/proc/version", std::string(kProcExisting), TOutcome::RefusedAfterConversion, nullptr},
  };
  const TTarget target = targets[Pick(2) ? 1 + Pick(2) : Pick(std::size(targets))];
  return {std::string("save to ") + target.label, [this, target] {
            if (target.path) dialogs_.fileAnswers.push_back(*target.path);
            Command(&TMainWindow::saveResults, Parts(*window_).saveButton);
            model_.dialogs.push_back(AskedEntry("save", model_.saveName));
            if (!target.path) return;
            model_.saveName = *target.path;
            if (target.outcome == TOutcome::RefusedAtOnce) {
              model_.dialogs.push_back(InformationEntry(kOpenFailed));
              return;
            }
            const auto bytes = model_.SavedBytes();
            if (!bytes) return;
            if (target.outcome == TOutcome::Writes) {
              model_.files[target.writtenName] = *bytes;
            } else {
              model_.dialogs.push_back(InformationEntry(kOpenFailed));
            }
          }};
}

TSequence::TStep TSequence::LoadStep() {
  const int kind = Pick(9);
  static const char* const kLabels[] = {"cancelled",    "a good file",    "400 numbers and then junk",
                                        "a short file", "a garbage file", "a missing file",
                                        "a folder",     "a.txt",          "b.txt"};
  std::string name;
  std::optional<std::string> bytes;  // written before the load
  switch (kind) {
    case 1:
      name = "good.txt";
      bytes = NumberTokens(400);
      break;
    case 2:
      name = "more.txt";
      bytes = NumberTokens(400) + " " + BadToken() + " 1 2 3\r\n";
      break;
    case 3:
      name = "short.txt";
      bytes = NumberTokens(Pick(400));
      break;
    case 4:
      name = "garbage.txt";
      bytes = NumberTokens(Pick(400)) + " " + BadToken() + " " + NumberTokens(Pick(8));
      break;
    case 5:
      name = "missing.txt";
      break;
    case 6:
      name = "folder";
      break;
    case 7:
      name = "a.txt";
      break;
    case 8:
      name = "b.txt";
      break;
    default:
      break;
  }
  return {std::string("load ") + kLabels[kind], [this, name, bytes] {
            if (bytes) {
              WriteBytes(Path(name), *bytes);
              model_.files[name] = *bytes;
            }
            if (!name.empty()) dialogs_.fileAnswers.push_back(Path(name));
            Command(&TMainWindow::loadResults, Parts(*window_).loadButton);
            model_.dialogs.push_back(AskedEntry("open", model_.openName));
            if (name.empty()) return;
            model_.openName = Path(name);
            const auto file = model_.files.find(name);
            if (name == "folder") {
              model_.dialogs.push_back(InformationEntry(kOpenFailedNotRegular));
            } else if (file == model_.files.end()) {
              model_.dialogs.push_back(InformationEntry(kOpenFailed));
            } else {
              model_.Load(file->second);
            }
          }};
}

std::string TSequence::NumberTokens(int count) {
  static const char* const kForms[] = {"-0", "0.0", "1e-400", "4.9e-324", "123456789012345678901234567",
                                       "5.", ".5",  "+7",     "007"};
  static const char* const kUnsaveable[] = {"1e400", "-1e400", "1.7976931348623157e308"};
  const int unsaveableAt = Pick(3) == 0 ? Pick(std::max(count, 1)) : -1;
  std::string text;
  for (int i = 0; i < count; ++i) {
    const double value = (Pick(2) ? -1 : 1) * (1 + Uniform() * 9) * std::pow(10.0, Pick(601) - 300.0);
    if (i == unsaveableAt) {
      text += kUnsaveable[Pick(std::size(kUnsaveable))];
    } else {
      switch (Pick(6)) {
        case 0:
          text += Text(value);
          break;
        case 1:
          text += kForms[Pick(std::size(kForms))];
          break;
        case 2:
          text += std::to_string(Pick(2000));
          break;
        default:
          text += FileNumberText(value);
          break;
      }
    }
    text += i % 4 == 3 ? "\r\n" : Pick(6) ? " " : "\t ";
  }
  return text;
}

std::string TSequence::BadToken() {
  static const char* const kBad[] = {"abc", "x", "nan", "inf", "-x", "e5", ".", "1e", "+-3", "#"};
  return kBad[Pick(std::size(kBad))];
}

TSequence::TStep TSequence::CloseStep() {
  const bool fresh = Pick(3) == 0;
  return {fresh ? "close, then a new window" : "close, then show the window again", [this, fresh] {
            closeCounter_.closes = 0;
            Command(&TMainWindow::closeWindow, Parts(*window_).closeButton);
            EXPECT_EQ(closeCounter_.closes, 1) << "close events";
            EXPECT_FALSE(window_->isVisible()) << "still shown after closing";
            if (fresh) {
              NewWindow();
            } else {
              window_->show();
              ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
            }
          }};
}

}  // namespace pnj::window_model
