/*
 * Loads each built-in data set, and series from a loader, into a heap store and checks the count,
 * the first, last and past-the-end values, and the ranks in TabY; also checks that NbPoints2,
 * TabX2 and TabY2 survive loading and that a count is held to the store's room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "analysis/load_series.h"
#include "tests/analysis/fixtures.h"

namespace {

using analysis::LoadSeries;

TEST(LoadSeries, BuiltInSeriesStartAtZeroAndCarryTheirRanks) {
  const struct {
    std::int32_t item_index;
    std::int32_t n;
    std::vector<double> first_points;
    double last_point, past_the_end;
  } rows[] = {
      {0, 27686, {0, 0, -2.044, -0.512}, -7864.767, -7861.542},
      {1, 13127, {0, 0, 0.822}, 406.864, 407.082},
      {-1, 13127, {0, 0, 0.822}, 406.864, 407.082},  // any index but 0 is Jeu2
      {2, 13127, {0, 0, 0.822}, 406.864, 407.082},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item_index);
    auto store = fixtures::NewStore();
    LoadSeries(*store, row.item_index);
    EXPECT_EQ(store->NbPoints, row.n);
    for (std::size_t p = 0; p < row.first_points.size(); ++p)
      EXPECT_EQ(store->TabX[p], row.first_points[p]);
    EXPECT_EQ(store->TabX[row.n - 1], row.last_point);
    EXPECT_EQ(store->TabX[row.n], row.past_the_end);
    // The first point whose rank is wrong, none expected.
    std::int32_t wrong_rank = 0;
    // Counting down leaves wrong_rank at the smallest p whose rank is wrong: with ranks wrong at 5
    // and 9 it ends as 5.
    for (std::int32_t p = row.n; p >= 1; --p) {
      if (store->TabY[p - 1] != p - 1) wrong_rank = p;
    }
    EXPECT_EQ(wrong_rank, 0);
    EXPECT_EQ(store->TabY[row.n], 0) << "no rank past the series";
  }
}

TEST(LoadSeries, ReloadingGivesTheFirstStateAgainAndLeavesTheThinnedSeries) {
  auto store = fixtures::NewStore();
  // These are set before loading, so that the checks at the end show that loading leaves the
  // thinned series alone.
  store->NbPoints2 = 7;
  store->TabX2[1] = 42;
  store->TabY2[1] = 43;
  LoadSeries(*store, 0);
  // A heap copy of the Jeu1 state, compared whole after Jeu1 is loaded again.
  const auto first = std::make_unique<analysis::Store>(*store);
  LoadSeries(*store, 1);
  // What Jeu1 left past Jeu2's values is still there.
  EXPECT_EQ(store->TabX[13128], first->TabX[13128]);
  EXPECT_EQ(store->TabY[13127], first->TabY[13127]);
  LoadSeries(*store, 0);
  EXPECT_EQ(store->NbPoints, first->NbPoints);
  EXPECT_EQ(store->TabX, first->TabX);
  EXPECT_EQ(store->TabY, first->TabY);
  EXPECT_EQ(store->NbPoints2, 7);
  EXPECT_EQ(store->TabX2[1], 42);
  EXPECT_EQ(store->TabY2[1], 43);
}

TEST(LoadSeries, ACountBeyondTheStoreIsHeldToItsRoom) {
  auto store = fixtures::NewStore();
  // The loader sets only the count: 1,000,000 comes back as MaxPoints - 1, and 0 comes back as 1.
  LoadSeries(*store, [](std::int32_t& count, std::span<double>) { count = 1'000'000; });
  EXPECT_EQ(store->NbPoints, analysis::MaxPoints - 1);
  LoadSeries(*store, [](std::int32_t& count, std::span<double>) { count = 0; });
  EXPECT_EQ(store->NbPoints, 1);
}

}  // namespace
