#include "ui/label_fitting.h"

#include <algorithm>
#include <utility>

namespace pnj {
namespace {

// Room kept free around a label when deciding whether a step fits.
constexpr double kHorizontalLabelGap = 8;
constexpr double kVerticalLabelGap = 2;
constexpr int kEstimatedSideRoom = 85;
constexpr int kEstimatedTopBottomRoom = 95;
constexpr double kShortestPlausiblePlot = 20;
constexpr int kShortestEstimatedPlot = 50;
constexpr std::size_t kMostMeasuredLabels = 4096;

}  // namespace

double LabelRoomLength(bool horizontal, double plotLength, bool laidOut, int viewLength) {
  if (!laidOut || plotLength < kShortestPlausiblePlot) {
    return std::max(kShortestEstimatedPlot,
                    viewLength - (horizontal ? kEstimatedSideRoom : kEstimatedTopBottomRoom));
  }
  return plotLength;
}

void TLabelWidthCache::UseFont(const std::string& fontKey, TMeasure measure) {
  if (fontKey != fontKey_) {
    fontKey_ = fontKey;
    widths_.clear();
  }
  measure_ = std::move(measure);
}

double TLabelWidthCache::Width(const std::string& text) {
  // Zooming and scrolling bring ever new texts; the cache starts afresh rather than grow without end.
  if (widths_.size() > kMostMeasuredLabels) widths_.clear();
  const auto [found, added] = widths_.try_emplace(text, 0.0);
  if (added) found->second = measure_(text);
  return found->second;
}

std::vector<TAxisLabel> FitLinearAxisLabels(double min, double max, double increment, char decimalSymbol,
                                            std::string_view thousandsSeparator, const TLabelRoom& room,
                                            const std::function<double(const std::string&)>& width) {
  const auto fits = [&](const std::vector<TAxisLabel>& candidate) {
    if (candidate.size() <= 1) return true;
    const auto count = static_cast<double>(candidate.size());
    if (!room.horizontal) return count * (room.lineHeight + kVerticalLabelGap) <= room.length;
    // The widest label so far already rules out most of the finer steps.
    double widest = 0;
    for (const auto& label : candidate) {
      widest = std::max(widest, width(label.text));
      if (count * (widest + kHorizontalLabelGap) > room.length) return false;
    }
    return true;
  };
  return ChooseLinearAxisLabels(min, max, increment, decimalSymbol, thousandsSeparator, fits);
}

}  // namespace pnj
