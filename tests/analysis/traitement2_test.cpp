#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/commands.h"
#include "analysis/slopes.h"
#include "fixtures.h"
#include "listings.h"
#include "runtime/errors.h"
#include "runtime/extended.h"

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
    ASSERT_EQ(store_->NbPoints2, row.n2);
    // Thinned point e is point 1 + (e - 1) * step.
    for (std::int32_t e = 1; e <= row.n2; ++e) {
      ASSERT_EQ(store_->TabY2[e], (e - 1) * row.step);
      ASSERT_EQ(store_->TabX2[e], store_->TabX[(e - 1) * row.step]);
    }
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

#if LDBL_MANT_DIG == 64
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
  // The chords from point 2 to 3 and from 3 to 4: the gap, and the double 0.01 (1 / 100).
  const double gap_to_hundredth = 123 * 0x1p-69;
  std::vector<double> chords = {0, -ReciprocalOf(gap_to_hundredth), 0, 100};
  ASSERT_EQ(std::fabs(rt::Sub(0.01, gap_to_hundredth)), 0.01L);
  for (int k = 1; k <= 14; ++k) chords.push_back(100 + k);
  Run(fixtures::SeriesOf(chords));
  EXPECT_EQ(box_.shown, Lines{"Impossible de trouver des points alignés"});
  // Just under 0.01, the same chords agree: step 1.
  chords[3] = 100.5;
  box_.shown.clear();
  Run(fixtures::SeriesOf(chords));
  EXPECT_TRUE(box_.shown.empty());
  EXPECT_EQ(store_->NbPoints2, 18);

  // Thinning step 1, since every early chord is all but 0; then the gap and the double 0.1
  // (1 / 10) as the slopes of thinned points 5 and 6, and no other change.
  const double gap_to_tenth = 819 * 0x1p-67;
  ASSERT_EQ(std::fabs(rt::Sub(0.1, gap_to_tenth)), 0.1L);
  const std::vector<double> slopes = {0, 0,  -3 * 0x1p57, -2 * 0x1p57, -ReciprocalOf(gap_to_tenth),
                                      0, 10, 20,          30};
  EXPECT_EQ(Run(fixtures::SeriesOf(slopes)), (Lines{"Point\tX", " 1\t0", " 9\t30", kClosing}));
  ASSERT_EQ(store_->NbPoints2, 9);
  EXPECT_EQ(analysis::Slope2(*store_, 5, 2), gap_to_tenth);
  EXPECT_EQ(analysis::Slope2(*store_, 6, 2), 0.1);
}
#endif

TEST_F(Traitement2Test, StepOneKeepsEveryPointAndOnlyChangesAbove0Point1List) {
  const struct {
    const char* what;
    double late;
    Lines listed;
    const char* last_line;
  } rows[] = {
      // 0.5 to 0.4: a change of 0.1 in decimal, just below it in binary.
      {"slope 0.5 then 0.4", 2.5, {}, " 26\t53"},
      {"slope 0.5 then 0.625", 1.6, {" 16\t28"}, " 26\t44"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<double> points = StepOneSeries(row.late);
    Lines expected = {"Point\tX", " 1\t0"};
    expected.insert(expected.end(), row.listed.begin(), row.listed.end());
    expected.push_back(row.last_line);
    expected.push_back(kClosing);
    EXPECT_EQ(Run(fixtures::SeriesOf(points)), expected);
    ASSERT_EQ(store_->NbPoints2, 26);
    for (std::int32_t e = 1; e <= 26; ++e) {
      ASSERT_EQ(store_->TabY2[e], e - 1);
      ASSERT_EQ(store_->TabX2[e], points[e - 1]);
    }
  }
}

TEST_F(Traitement2Test, ThinnedSeriesOfAtMostTwoPointsListNothingBetweenTheEnds) {
  // With fewer than four points both chords of the first pair are refused: 0 and 0 agree.
  const struct {
    std::vector<double> points;
    Lines expected;
  } rows[] = {
      {{0}, {"Point\tX", " 1\t0", " 1\t0", kClosing}},
      {{0, 5}, {"Point\tX", " 1\t0", " 2\t5", kClosing}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Run(fixtures::SeriesOf(row.points)), row.expected);
    EXPECT_EQ(store_->NbPoints2, static_cast<std::int32_t>(row.points.size()));
  }
}

TEST_F(Traitement2Test, ThreeEqualThinnedValuesStopTheCommand) {
  try {
    Run(fixtures::SeriesOf({0, 0, 2, 4, 6, 6, 6, 8, 10, 12}));
    ADD_FAILURE() << "no error";
  } catch (const rt::FloatError& e) {
    EXPECT_EQ(e.text(), "Opération en virgule flottante incorrecte");
  }
  EXPECT_EQ(memo_.lines, (Lines{"Point\tX", " 1\t0"}));
  EXPECT_EQ(Run(analysis::DataSetLoader(1)).size(), 8u);
}

}  // namespace
