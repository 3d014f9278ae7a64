#include <gtest/gtest.h>

#include "window/layout.h"
#include "window/placement.h"

namespace {

using window::Rect;

TEST(KeptOnScreen, MovesTheWindowNoFurtherThanItTakesAndCutsOnlyWhatCannotFit) {
  struct Row {
    const char* what;
    Rect screen;
    Rect kept;
  };
  const Row rows[] = {
      {"room to spare", {0, 0, 1280, 1024}, window::kWindowRect},
      {"just enough", {0, 0, 855, 562}, window::kWindowRect},
      {"one pixel short each way", {0, 0, 854, 561}, {497, 212, 357, 349}},
      {"640 x 480", {0, 0, 640, 480}, {283, 131, 357, 349}},
      {"800 x 600, too narrow only", {0, 0, 800, 600}, {443, 213, 357, 349}},
      // A scale factor of 2 on 1280 x 1024: the window is twice as large in the screen's pixels,
      // the same as the screen being half as large in the window's.
      {"1280 x 1024 at twice the scale", {0, 0, 640, 512}, {283, 163, 357, 349}},
      {"a panel on the left and at the top", {600, 300, 680, 724}, {600, 300, 357, 349}},
      {"a second screen on the right", {1280, 0, 1280, 1024}, {1280, 213, 357, 349}},
      {"smaller than the window", {0, 0, 320, 240}, {0, 0, 320, 240}},
      {"smaller, away from the origin", {10, 20, 300, 200}, {10, 20, 300, 200}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Rect kept = window::KeptOnScreen(window::kWindowRect, row.screen);
    EXPECT_EQ(kept.left, row.kept.left);
    EXPECT_EQ(kept.top, row.kept.top);
    EXPECT_EQ(kept.width, row.kept.width);
    EXPECT_EQ(kept.height, row.kept.height);
  }
}

}  // namespace
