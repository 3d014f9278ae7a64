#include "window/placement.h"

#include <algorithm>

namespace window {

namespace {

// One axis: the start moved into [screen_start, screen_start + screen_length - length], the
// length first cut to the screen's.
void KeepInside(int& start, int& length, int screen_start, int screen_length) {
  length = std::min(length, screen_length);
  start = std::clamp(start, screen_start, screen_start + screen_length - length);
}

}  // namespace

Rect KeptOnScreen(const Rect& outer, const Rect& screen) {
  Rect kept = outer;
  KeepInside(kept.left, kept.width, screen.left, screen.width);
  KeepInside(kept.top, kept.height, screen.top, screen.height);
  return kept;
}

}  // namespace window
