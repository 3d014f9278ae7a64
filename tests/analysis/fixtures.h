#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/load_series.h"
#include "analysis/store.h"
#include "analysis/ui.h"

namespace fixtures {

// A loader for a small series given point by point. Point 1 is always 0 in the store (no loader
// writes element 0), so points[0] must be 0. Value N, which lies just past the series, is a
// not-a-number that no command may print.
analysis::Loader SeriesOf(std::vector<double> points);

// The points of a series whose thinning step is 2 and whose thinned points are `thinned`
// (thinned[0] = 0, at least four of them, thinned[1] of moderate size): thinned point e is point
// 2e - 1. Points 2, 4 and 6 make the chords over one step disagree and those over two agree; the
// other points between lie halfway. A thinned step of value difference D has the slope 2 / D:
// thinned values doubled give the slopes 1 / D of a series of their own.
std::vector<double> ThinnedByTwo(const std::vector<double>& thinned);

// The store is about a megabyte: too large for a test's stack.
std::unique_ptr<analysis::Store> NewStore();

struct FakeMemo : analysis::Memo {
  FakeMemo() = default;
  explicit FakeMemo(std::vector<std::string> seed) : lines(std::move(seed)) {}

  std::vector<std::string> lines;
  void Clear() override { lines.clear(); }
  void Add(std::string_view line) override { lines.emplace_back(line); }
};

struct FakeMessageBox : analysis::MessageBox {
  std::vector<std::string> shown;
  void Show(std::string_view text) override { shown.emplace_back(text); }
};

// The lines of a listing file, each without its CR LF; fails the test on a line end of another
// kind.
std::vector<std::string> SplitCrLf(const std::string& bytes);

}  // namespace fixtures
