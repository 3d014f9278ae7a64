#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/commands.h"
#include "analysis/slopes.h"
#include "runtime/errors.h"
#include "runtime/extended.h"
#include "tests/analysis/fixtures.h"
#include "tests/support/listings.h"

namespace {

using Lines = std::vector<std::string>;
constexpr const char* kClosing = " Fin des segments  --------------- ";

class Traitement2Test : public ::testing::Test {
 protected:
  Lines Run(const analysis::Loader& loader) {
    analysis::Traitement2(*store_, loader, '.', memo_, box_);
    return memo_.lines;
  }

  std::unique_ptr<analysis::Store> store_ = fixtures::NewStore();
  fixtures::FakeMemo memo_;
  fixtures::FakeMessageBox box_;
};

// A series whose first chords give thinning step 1, continued from point 16 by steps of `late`.
std::vector<double> StepOneSeries(double late) {
  std::vector<double> points = {0, 0};
  for (int k = 1; k <= 14; ++k) points.push_back(2 * k);  // slope 0.5
  for (int k = 1; k <= 10; ++k) points.push_back(28 + late * k);
  return points;
}

TEST_F(Traitement2Test, BuiltInDataSets) {
  const struct {
    std::int32_t item_index;
    std::int32_t step, n2;
    Lines expected;
  } rows[] = {
      {0, 3, 9229, listings::Lines(listings::kJeu1Traitement2)},
      {1, 2, 6564, listings::Lines(listings::kJeu2Traitement2)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item_index);
    memo_.lines = {"typed by the user"};
    EXPECT_EQ(Run(analysis::DataSetLoader(row.item_index)), row.expected);
    EXPECT_TRUE(box_.shown.empty());
    EXPECT_EQ(store_->NbPoints2, row.n2);
    // Thinned point e is point 1 + (e - 1) * step: the first that is not, none expected.
    std::int32_t wrong = 0;
    for (std::int32_t e = row.n2; e >= 1; --e) {
      if (store_->TabY2[e] != (e - 1) * row.step ||
          store_->TabX2[e] != store_->TabX[(e - 1) * row.step]) {
        wrong = e;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(Traitement2Test, NoStepFoundSaysSoAndAppendsBelowTheMemo) {
  // No two chords of the first 18 points agree: the chords from point 2 are all but 0, the
  // others about 1.
  std::vector<double> apart = {0, -1e18, 0, 50};
  for (int k = 1; k <= 14; ++k) apart.push_back(50 + k);

  Run(analysis::DataSetLoader(0));
  memo_.lines = {"typed by the user"};
  Run(fixtures::SeriesOf(apart));
  Run(fixtures::SeriesOf(apart));
  EXPECT_EQ(box_.shown, (Lines{"Impossible de trouver des points alignés",
                               "Impossible de trouver des points alignés"}));
  EXPECT_EQ(memo_.lines,
            (Lines{"typed by the user", "Pas de segments ...", "Pas de segments ..."}));
  EXPECT_EQ(store_->NbPoints2, 9229) << "the thinned series of the last successful run stays";
  EXPECT_EQ(store_->NbPoints, 18);
}

// The double whose reciprocal, as the program forms and stores it, is the given double.
double ReciprocalOf(double target) {
  double d = 1 / target;
  for (int i = 0; i < 64 && rt::ToDouble(rt::Div(1.0, d)) != target; ++i) {
    d = std::nextafter(d, rt::ToDouble(rt::Div(1.0, d)) > target ? HUGE_VAL : 0.0);
  }
  return d;
}

// Ties on the two thresholds, the 64-bit values nearest to 1/100 and 1/10: the double 0.01 and
// the double 0.1 lie above them, so a difference of two doubles meets them only when one of the
// doubles is the tiny gap between the two.
TEST_F(Traitement2Test, ADifferenceOnAThresholdIsNoAgreementAndNoChange) {
  if (LDBL_MANT_DIG != 64) {
    GTEST_SKIP() << "the thresholds are doubles here: without the 64-bit format no difference of "
                    "two doubles falls on them as these do";
  }
  // The chords from point 2 to 3 and from 3 to 4: the gap, and the double 0.01 (1 / 100).
  const double gap_to_hundredth = 123 * 0x1p-69;
  std::vector<double> chords = {0, -ReciprocalOf(gap_to_hundredth), 0, 100};
  ASSERT_EQ(std::fabs(rt::Sub(0.01, gap_to_hundredth)), 0.01L);
  for (int k = 1; k <= 14; ++k) chords.push_back(100 + k);
  Run(fixtures::SeriesOf(chords));
  EXPECT_EQ(box_.shown, Lines{"Impossible de trouver des points alignés"});
  // Just under 0.01, the same chords agree: step 1, which keeps no point.
  chords[3] = 100.5;
  box_.shown.clear();
  EXPECT_EQ(Run(fixtures::SeriesOf(chords)), (Lines{"Point\tX", " 1\t0", " 18\t114", kClosing}));
  EXPECT_TRUE(box_.shown.empty());
  EXPECT_EQ(store_->NbPoints2, 0);

  // Thinning step 2; then the gap and the double 0.1 (2 / 20) as the slopes of thinned points 5
  // and 6, and no other change.
  const double gap_to_tenth = 819 * 0x1p-67;
  ASSERT_EQ(std::fabs(rt::Sub(0.1, gap_to_tenth)), 0.1L);
  const std::vector<double> thinned = {
      0, 0, -6 * 0x1p57, -4 * 0x1p57, -2 * ReciprocalOf(gap_to_tenth), 0, 20, 40, 60};
  EXPECT_EQ(Run(fixtures::SeriesOf(fixtures::ThinnedByTwo(thinned))),
            (Lines{"Point\tX", " 1\t0", " 17\t60", kClosing}));
  ASSERT_EQ(store_->NbPoints2, 9);
  EXPECT_EQ(analysis::Slope2(*store_, 5, 2), gap_to_tenth);
  EXPECT_EQ(analysis::Slope2(*store_, 6, 2), 0.1);
}

TEST_F(Traitement2Test, StepTwoKeepsEveryOtherPointAndOnlyChangesAbove0Point1List) {
  const struct {
    const char* what;
    double late;
    Lines listed;
    const char* last_line;
  } rows[] = {
      // 0.5 to 0.4: a change of 0.1 in decimal, just below it in binary.
      {"slope 0.5 then 0.4", 2.5, {}, " 51\t106"},
      {"slope 0.5 then 0.625", 1.6, {" 31\t56"}, " 51\t88"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The values of the step-1 series doubled: thinned slopes 2 / (2 D), the same as 1 / D.
    std::vector<double> thinned = StepOneSeries(row.late);
    for (double& value : thinned) value *= 2;
    const std::vector<double> points = fixtures::ThinnedByTwo(thinned);
    Lines expected = {"Point\tX", " 1\t0"};
    expected.insert(expected.end(), row.listed.begin(), row.listed.end());
    expected.push_back(row.last_line);
    expected.push_back(kClosing);
    EXPECT_EQ(Run(fixtures::SeriesOf(points)), expected);
    EXPECT_EQ(store_->NbPoints2, 26);
    for (std::int32_t e = 1; e <= 26; ++e) {
      EXPECT_EQ(store_->TabY2[e], 2 * (e - 1)) << e;
      EXPECT_EQ(store_->TabX2[e], thinned[e - 1]) << e;
    }
  }
}

// With a step of 1 the remainder rule keeps no point: the listing is its ends, and the thinned
// arrays keep what the last thinning left, even for the longest series the store takes.
TEST_F(Traitement2Test, StepOneKeepsNoPoint) {
  Run(analysis::DataSetLoader(0));
  const analysis::Store before = *store_;
  std::vector<double> longest(analysis::MaxPoints - 1);
  for (std::size_t p = 0; p < longest.size(); ++p) longest[p] = static_cast<double>(p);
  const struct {
    const char* what;
    std::vector<double> points;
    Lines expected;
  } rows[] = {
      {"slope 0.5 then 0.4", StepOneSeries(2.5), {"Point\tX", " 1\t0", " 26\t53", kClosing}},
      {"29999 points", longest, {"Point\tX", " 1\t0", " 29999\t29998", kClosing}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Run(fixtures::SeriesOf(row.points)), row.expected);
    EXPECT_TRUE(box_.shown.empty());
    EXPECT_EQ(store_->NbPoints2, 0);
    EXPECT_EQ(store_->TabX2, before.TabX2);
    EXPECT_EQ(store_->TabY2, before.TabY2);
  }
}

// The full series takes up to 29999 points and the thinned one 19999; a step of 2, the smallest
// that keeps points, keeps at most 15000.
TEST_F(Traitement2Test, TheThinnedArraysHoldTheLongestThinning) {
  EXPECT_EQ(store_->TabX.size(), 30000u);
  EXPECT_EQ(store_->TabX2.size(), 20000u);
  EXPECT_EQ(store_->TabY2.size(), 20000u);
  std::vector<double> thinned(15000);
  for (std::size_t e = 0; e < thinned.size(); ++e) thinned[e] = 2 * static_cast<double>(e);
  const std::vector<double> points = fixtures::ThinnedByTwo(thinned);
  ASSERT_EQ(points.size(), 29999u);
  EXPECT_EQ(Run(fixtures::SeriesOf(points)),
            (Lines{"Point\tX", " 1\t0", " 29999\t29998", kClosing}));
  EXPECT_EQ(store_->NbPoints2, 15000);
  EXPECT_EQ(store_->TabX2[15000], 29998);
  EXPECT_EQ(store_->TabY2[15000], 29998);
}

TEST_F(Traitement2Test, ThinnedSeriesOfAtMostTwoPointsListNothingBetweenTheEnds) {
  // With fewer than four points the chords that would read past the series are 0: with one or
  // two points 0 and 0 agree at once (step 1, which keeps no point); with three, the chords over
  // two steps; with four, those over three.
  const struct {
    std::vector<double> points;
    std::int32_t n2;
    Lines expected;
  } rows[] = {
      {{0}, 0, {"Point\tX", " 1\t0", " 1\t0", kClosing}},
      {{0, 5}, 0, {"Point\tX", " 1\t0", " 2\t5", kClosing}},
      {{0, 0, 5}, 2, {"Point\tX", " 1\t0", " 3\t5", kClosing}},
      {{0, 0, 5, 7}, 2, {"Point\tX", " 1\t0", " 4\t7", kClosing}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.points.size());
    EXPECT_EQ(Run(fixtures::SeriesOf(row.points)), row.expected);
    EXPECT_EQ(store_->NbPoints2, row.n2);
  }
}

TEST_F(Traitement2Test, ThreeEqualThinnedValuesStopTheCommand) {
  try {
    Run(fixtures::SeriesOf(fixtures::ThinnedByTwo({0, 2, 4, 6, 6, 6, 8, 10, 12})));
    ADD_FAILURE() << "no error";
  } catch (const rt::FloatError& e) {
    EXPECT_EQ(e.text(), "Opération en virgule flottante incorrecte");
  }
  EXPECT_EQ(memo_.lines, (Lines{"Point\tX", " 1\t0"}));
  EXPECT_EQ(Run(analysis::DataSetLoader(1)).size(), 8u);
}

}  // namespace
