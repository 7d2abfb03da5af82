#pragma once

#include <string>
#include <vector>

#include "web/wasm/json_text.h"

// The report's blocks as the page draws them (web/src/report_pdf.ts), top to bottom, as the window's
// report lays out its parts: texts, headings, tables, page breaks and where the charts go.
namespace pnj::web {

using TReportRows = std::vector<std::vector<std::string>>;

class TReportBlocks {
 public:
  void Text(const std::string& text, double points, bool bold = false) {
    Open("text");
    out_ += ",\"text\":";
    AppendJsonString(out_, text);
    out_ += ",\"points\":";
    AppendJsonNumber(out_, points);
    out_ += std::string(",\"bold\":") + (bold ? "true" : "false") + '}';
  }
  void Heading(const std::string& text) {
    Open("heading");
    out_ += ",\"text\":";
    AppendJsonString(out_, text);
    out_ += '}';
  }
  void Table(const TReportRows& rows, const std::vector<double>& fractions, double points,
             bool condensed = false) {
    Open("table");
    out_ += ",\"rows\":[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (r > 0) out_ += ',';
      AppendJsonStrings(out_, rows[r]);
    }
    out_ += "],\"fractions\":[";
    for (std::size_t i = 0; i < fractions.size(); ++i) {
      if (i > 0) out_ += ',';
      AppendJsonNumber(out_, fractions[i]);
    }
    out_ += "],\"points\":";
    AppendJsonNumber(out_, points);
    out_ += std::string(",\"condensed\":") + (condensed ? "true" : "false") + '}';
  }
  void NewPage() { Open("page"), out_ += '}'; }
  void Space(double points) {
    Open("space");
    out_ += ",\"points\":";
    AppendJsonNumber(out_, points);
    out_ += '}';
  }
  // Where the page's charts go, named: "fermi", "electrons", "holes", "band", "ionisation", ...
  void Charts(const std::vector<std::string>& names) {
    Open("charts");
    out_ += ",\"charts\":";
    AppendJsonStrings(out_, names);
    out_ += '}';
  }
  std::string Finished() const { return "{\"blocks\":[" + out_ + "]}"; }

 private:
  void Open(const char* kind) {
    if (!out_.empty()) out_ += ',';
    out_ += "{\"kind\":\"";
    out_ += kind;
    out_ += '"';
  }
  std::string out_;
};

}  // namespace pnj::web
