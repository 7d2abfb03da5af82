#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

#include "core/calculation.h"
#include "core/messages.h"
#include "results/result_table.h"

namespace pnj {

// Failures print as their message.
inline void PrintTo(const TError& error, std::ostream* out) {
  *out << MessageText(error);
}

}  // namespace pnj

namespace pnj::testing {

// The table after the calculate command with the window's default inputs.
inline TResultTable DefaultCalculation() {
  static const TResultTable table = [] {
    TResultTable calculated;
    calculated.ShowCalculation(Calculate(TDopingInput{39, 1e16, 45, 1e11}), '.');
    return calculated;
  }();
  return table;
}

inline std::optional<TErrorCode> Code(const std::optional<TError>& error) {
  if (!error) return std::nullopt;
  return error->code;
}

inline bool SameCells(const TResultTable& a, const TResultTable& b) {
  for (int column = 0; column < TResultTable::ColCount; ++column) {
    for (int row = 0; row < TResultTable::RowCount; ++row) {
      if (a.GetCell(column, row) != b.GetCell(column, row)) return false;
    }
  }
  return true;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// A fresh folder that an unprivileged child may enter; removed with everything in it.
class TTempFolder {
 public:
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pnj-results-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::permissions(path_, std::filesystem::perms(0755));
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  ~TTempFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      if (entry.is_directory(ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::all, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  // The names in a folder, to see that nothing was left beside the target.
  static std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.insert(entry.path().filename());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// Becomes the unprivileged user "nobody" when running as root, so that permission bits apply.
inline void DropPrivileges() {
  if (::geteuid() != 0) return;
  if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(120);
}

struct TChildOutcome {
  int exitStatus = -1;  // when the child exited
  int signal = 0;       // when a signal ended it
  std::string report;   // what the body returned
};

// Runs body in a forked child and hands back the text it returned and how the child ended.
inline TChildOutcome RunInChild(const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::close(channel[0]);
    std::string report;
    try {
      report = body();
    } catch (const std::exception& error) {
      report = std::string("exception: ") + error.what();
    }
    for (std::size_t done = 0; done < report.size();) {
      const ssize_t written = ::write(channel[1], report.data() + done, report.size() - done);
      if (written <= 0) ::_exit(121);
      done += static_cast<std::size_t>(written);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  TChildOutcome outcome;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(channel[0], buffer, sizeof buffer)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    outcome.report.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(channel[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

}  // namespace pnj::testing
