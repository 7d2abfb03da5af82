#include "ui/report/pdf_text_map.h"

#include <QtCore/QString>

#include <tuple>
#include <vector>

namespace pnj {
namespace {

// CJK Radicals Supplement and Kangxi Radicals.
constexpr char32_t kRadicalsFirst = 0x2E80;
constexpr char32_t kRadicalsLast = 0x2FDF;
// Noto CJK draws the hyphenation point U+2027 with the glyph of the katakana middle dot U+30FB of
// "フェルミ・ディラック"; the program's texts never use the hyphenation point.
constexpr char32_t kHyphenationPoint = 0x2027;
constexpr char32_t kKatakanaMiddleDot = 0x30FB;

struct THexToken {
  qsizetype at;  // of the first hex digit
  qsizetype length;
};

// Puts the ideograph in place of a radical written as exactly four hex digits at token.
void Rewrite(QByteArray& pdf, const THexToken& token) {
  if (token.length != 4) return;
  bool ok = false;
  const uint code = pdf.mid(token.at, 4).toUInt(&ok, 16);
  if (!ok) return;
  char16_t replacement = 0;
  if (code == kHyphenationPoint) {
    replacement = kKatakanaMiddleDot;
  } else if (code >= kRadicalsFirst && code <= kRadicalsLast) {
    const QString ideograph =
        QString(QChar(static_cast<char16_t>(code))).normalized(QString::NormalizationForm_KC);
    if (ideograph.size() == 1 && ideograph.front().unicode() != code)
      replacement = ideograph.front().unicode();
  }
  if (replacement == 0) return;
  const QByteArray hex = QByteArray::number(replacement, 16).toUpper().rightJustified(4, '0');
  pdf.replace(token.at, 4, hex);
}

// The "<...>" tokens of one line, and where a '[' opens (or -1).
std::vector<THexToken> Tokens(const QByteArray& pdf, qsizetype from, qsizetype to, qsizetype& bracket) {
  std::vector<THexToken> tokens;
  bracket = -1;
  for (qsizetype i = from; i < to; ++i) {
    if (pdf[i] == '[' && bracket < 0) bracket = static_cast<qsizetype>(tokens.size());
    if (pdf[i] != '<') continue;
    const qsizetype end = pdf.indexOf('>', i);
    if (end < 0 || end > to) break;
    tokens.push_back({i + 1, end - i - 1});
    i = end;
  }
  return tokens;
}

// Each line of pdf[from, to): "<glyph> <code>" for bfchar; "<first> <last> [<code> ...]" or
// "<first> <last> <code>" for bfrange.
void RewriteLines(QByteArray& pdf, qsizetype from, qsizetype to, bool ranges) {
  while (from < to) {
    qsizetype end = pdf.indexOf('\n', from);
    if (end < 0 || end > to) end = to;
    qsizetype bracket = -1;
    const std::vector<THexToken> tokens = Tokens(pdf, from, end, bracket);
    if (!ranges && tokens.size() == 2) {
      Rewrite(pdf, tokens[1]);
    } else if (ranges && bracket >= 0) {
      for (std::size_t k = static_cast<std::size_t>(bracket); k < tokens.size(); ++k) Rewrite(pdf, tokens[k]);
    } else if (ranges && tokens.size() == 3 &&
               pdf.mid(tokens[0].at, tokens[0].length) == pdf.mid(tokens[1].at, tokens[1].length)) {
      Rewrite(pdf, tokens[2]);
    }
    from = end + 1;
  }
}

}  // namespace

void MapRadicalsToIdeographs(QByteArray& pdf) {
  for (qsizetype map = pdf.indexOf("begincmap"); map >= 0; map = pdf.indexOf("begincmap", map + 1)) {
    const qsizetype mapEnd = pdf.indexOf("endcmap", map);
    if (mapEnd < 0) return;
    for (const auto& [open, close, ranges] :
         {std::tuple{"beginbfrange", "endbfrange", true}, std::tuple{"beginbfchar", "endbfchar", false}}) {
      for (qsizetype at = pdf.indexOf(open, map); at >= 0 && at < mapEnd; at = pdf.indexOf(open, at + 1)) {
        const qsizetype end = pdf.indexOf(close, at);
        if (end < 0 || end > mapEnd) break;
        RewriteLines(pdf, at, end, ranges);
      }
    }
  }
}

}  // namespace pnj
