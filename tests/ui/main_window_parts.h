#pragma once

// The tests' way to the window's widgets, which are its own: typing into its boxes, pressing its buttons,
// looking at its pages and charts as a user would.
#include "ui/window/main_window.h"

namespace pnj {

struct TMainWindowTestAccess {
  static TMainWindowParts& Parts(TMainWindow& window) { return window; }
  static const TMainWindowParts& Parts(const TMainWindow& window) { return window; }
};

inline TMainWindowParts& Parts(TMainWindow& window) {
  return TMainWindowTestAccess::Parts(window);
}
inline const TMainWindowParts& Parts(const TMainWindow& window) {
  return TMainWindowTestAccess::Parts(window);
}

}  // namespace pnj
