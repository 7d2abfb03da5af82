#pragma once

// The lab report read back as its readers see it: poppler's pdftotext, pdfimages, pdffonts and pdfinfo.
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace pnj {

struct TProcessRun {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

inline TProcessRun RunProgram(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  process.waitForFinished(60000);
  TProcessRun run;
  run.exitStatus = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

inline bool HavePopplerTools() {
  for (const char* tool : {PNJ_PDFTOTEXT, PNJ_PDFINFO, PNJ_PDFFONTS, PNJ_PDFIMAGES})
    if (std::string(tool).empty() || std::string(tool).find("NOTFOUND") != std::string::npos) return false;
  return true;
}

#define SKIP_WITHOUT_POPPLER()                                                                  \
  if (!HavePopplerTools())                                                                      \
  GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdffonts, pdfimages) not found: install " \
                  "them with scripts/dependencies.sh"

inline std::string PdfText(const std::string& file) {
  return RunProgram(PNJ_PDFTOTEXT, {"-layout", QString::fromStdString(file), "-"}).out;
}

// The page numbers "k / n": pdftotext drops the blanks around the slash.
inline bool HasPageNumber(const std::string& text, int page, int pages) {
  const std::string wanted = std::to_string(page) + "/" + std::to_string(pages);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::erase(line, ' ');
    if (line == wanted) return true;
  }
  return false;
}

// The first code point of the CJK Radicals Supplement or the Kangxi Radicals in text, if any.
inline std::optional<char32_t> FirstRadical(const std::string& text) {
  for (const char32_t c : QString::fromStdString(text).toStdU32String())
    if (c >= 0x2E80 && c <= 0x2FDF) return c;
  return std::nullopt;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::string PdfInfo(const std::string& file, const std::string& key) {
  for (const std::string& line : Lines(RunProgram(PNJ_PDFINFO, {QString::fromStdString(file)}).out))
    if (line.rfind(key + ":", 0) == 0) return line.substr(line.find_first_not_of(' ', key.size() + 1));
  return {};
}

inline std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace pnj
