/*
 * Checks the slope helpers against small series whose results can be worked out by hand. Check
 * loads each series into a new store through LoadSeries, then calls Slope or Slope3 for every Row
 * and compares the result exactly, naming the failing call. Slope2 is tested apart: the test fills
 * the store's thinned arrays directly instead of loading a series.
 */
#include "analysis/slopes.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/analysis/fixtures.h"

namespace {

// The value a slope takes once a step between two equal values appears.
constexpr double kInf = std::numeric_limits<double>::infinity();

enum class Op { kSlope, kSlope3 };

// One call and its exact expected result: op picks Slope or Slope3, and a and b are its two
// arguments.
struct Row {
  Op op;
  std::int32_t a, b;
  double expected;
};

// Each call gets a new store, so no series leaks into another. EXPECT_EQ compares doubles exactly,
// so expected values must be exact binary fractions such as 0.5 and -0.25.
void Check(const std::vector<double>& points, const std::vector<Row>& rows) {
  auto store = fixtures::NewStore();
  analysis::LoadSeries(*store, fixtures::SeriesOf(points));
  for (const Row& row : rows) {
    const double got = row.op == Op::kSlope ? analysis::Slope(*store, row.a, row.b)
                                            : analysis::Slope3(*store, row.a, row.b);
    EXPECT_EQ(got, row.expected) << (row.op == Op::kSlope ? "Slope(" : "Slope3(") << row.a << ", "
                                 << row.b << ")";
  }
}

// A result of 0 marks a window the function refuses. With N = 4 here, Slope refuses a window whose
// last point would be N, while Slope3 takes j = N but not i = N.
TEST(Slopes, MeansChordsAndRefusedWindows) {
  Check({0, 2, 1, 3}, {
                          {Op::kSlope, 1, 2, 0.5},
                          {Op::kSlope, 2, 2, -1},
                          {Op::kSlope, 3, 2, 0},  // its last point would be N
                          {Op::kSlope, 1, 3, -0.25},
                          {Op::kSlope, 2, 3, 0},
                          {Op::kSlope, 1, 1, 0},
                          {Op::kSlope, 1, 0, 0},
                          {Op::kSlope3, 1, 4, 1},  // j = N is allowed
                          {Op::kSlope3, 2, 1, 0.5},
                          {Op::kSlope3, 4, 1, 0},  // i = N is not
                          {Op::kSlope3, 3, 3, 0},
                          {Op::kSlope3, 1, 5, 0},
                      });
}

TEST(Slopes, AStepWithoutExtentIsInfiniteForSlopeAndZeroForSlope3) {
  Check({0, 1, 1, 3}, {
                          {Op::kSlope, 2, 2, kInf},
                          {Op::kSlope, 1, 3, kInf},  // 1, then the zero step
                          {Op::kSlope, 1, 2, 1},
                          {Op::kSlope3, 2, 3, 0},
                      });
  // Once infinite, a later finite step leaves the mean infinite.
  Check({0, 1, 1, 3, 4}, {{Op::kSlope, 2, 3, kInf}});
}

// Both built-in data sets begin with two equal values, so their first step gives Slope an infinity
// and Slope3 a 0.
TEST(Slopes, BuiltInSeriesStartWithAZeroStep) {
  auto store = fixtures::NewStore();
  for (std::int32_t item : {0, 1}) {
    analysis::LoadSeries(*store, item);
    EXPECT_EQ(analysis::Slope(*store, 1, 2), kInf);
    EXPECT_EQ(analysis::Slope3(*store, 1, 2), 0);
  }
}

// TabY2 holds ranks and TabX2 values, and each step's slope is the rank difference over the value
// difference. For example, Slope2(1, 3) is the mean of 3 / 1.5 and 3 / 1, which is 2.5.
TEST(Slopes, Slope2WorksOnTheThinnedSeries) {
  auto store = fixtures::NewStore();
  // Thinned points 1 to 4 with step 3: ranks 0, 3, 6, 9.
  store->NbPoints2 = 4;
  const double x[] = {0, 0, 1.5, 2.5, 1.5};
  for (int e = 1; e <= 4; ++e) {
    store->TabX2[e] = x[e];
    store->TabY2[e] = 3.0 * (e - 1);
  }
  EXPECT_EQ(analysis::Slope2(*store, 1, 2), 2);  // 3 / 1.5
  EXPECT_EQ(analysis::Slope2(*store, 2, 2), 3);  // 3 / 1
  EXPECT_EQ(analysis::Slope2(*store, 3, 2), 0);  // 3 > N2 - 2
  EXPECT_EQ(analysis::Slope2(*store, 1, 3), 2.5);
  // Makes the first step's value difference zero, so its slope is 3 / 0 and the mean becomes
  // infinite.
  store->TabX2[2] = 0;
  EXPECT_EQ(analysis::Slope2(*store, 1, 2), kInf);
}

}  // namespace
