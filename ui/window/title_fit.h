#pragma once

#include <QtWidgets/QLabel>

namespace pnj {

// The window's title line ends before right, clear of the tab control: a text too wide for its room there
// is set in a smaller type, no smaller than kSmallestTitlePixels, and past that drawn cut with the whole
// text on hover. A text that fits keeps its label as it is.
constexpr int kSmallestTitlePixels = 10;
void FitTitle(QLabel* title, int right);

}  // namespace pnj
