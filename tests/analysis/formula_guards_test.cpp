// The margins of the estimates (analysis/estimates.h) held to their bounds as formulas, not only
// as constants: on inputs whose estimate lies closer to its decision than the bound (worked out
// again in bounds.h), each estimate must leave the decision to the exact arithmetic, whichever
// term of its margin the inputs make the largest. A margin formula weakened below its bound there
// decides and fails. Farther than the margin, the estimate must decide, and rightly.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "analysis/estimates.h"
#include "runtime/extended.h"
#include "tests/analysis/bounds.h"
#include "tests/analysis/series.h"

namespace {

namespace estimates = analysis::estimates;

constexpr const char* kNoEstimates = "no estimates: doubles are evaluated in a wider format here";
// Inputs closer to the decision than this share of the bound, and no closer than the next share,
// must be left undecided: the share is as near 1 as the double grid of the inputs allows.
constexpr double kNearShare = 0.9;
constexpr int kDraws = 400;

// The sizes of the inputs, 10^-3 to 10^3, each with either sign.
double AnySize(series::Draw& draw) { return draw.Sign() * std::pow(10.0, draw.Real(-3, 3)); }

TEST(FormulaGuards, TheHundredthsMarginCoversItsBound) {
  if (!estimates::kAvailable) GTEST_SKIP() << kNoEstimates;
  series::Draw draw(1);
  int near = 0, far = 0;
  for (int i = 0; i < kDraws; ++i) {
    // Window sums just inside or outside a half of a hundredth, from steps of every size.
    const double a = AnySize(draw), b = AnySize(draw);
    const double half = (draw.Whole(-300, 300) + 0.5) / 100;
    const double aim = half - a - b;
    for (int m = -64; m <= 64; ++m) {
      const double c = series::Nudged(aim, m);
      const double t = ((a + b) + c) * 100.0;
      const double off_half = 0.5 - std::fabs(t - std::nearbyint(t));
      const double bound = bounds::Hundredths() * (std::fabs(a) + std::fabs(b) + std::fabs(c));
      const double estimate = estimates::WindowHundredths(a, b, c);
      if (off_half > kNearShare * bound && off_half < bound) {
        ++near;
        EXPECT_FALSE(estimates::Decides(estimate)) << a << " " << b << " " << c;
      } else if (off_half > 6 * bound) {
        ++far;
        EXPECT_EQ(estimate, std::nearbyint(t)) << a << " " << b << " " << c;
      }
    }
  }
  EXPECT_GT(near, kDraws / 4);
  EXPECT_GT(far, kDraws);
}

TEST(FormulaGuards, TheChangeMarginCoversItsBound) {
  if (!estimates::kAvailable) GTEST_SKIP() << kNoEstimates;
  series::Draw draw(2);
  int near = 0, far = 0;
  for (int i = 0; i < kDraws; ++i) {
    // Slopes a tenth apart, of every size, on either side of each other.
    const double p = AnySize(draw);
    const double aim = p + draw.Sign() * 0.1;
    for (int m = -64; m <= 64; ++m) {
      const double s = series::Nudged(aim, m);
      const double d = std::fabs(s - p);
      const double distance = std::fabs(d - 0.1);
      const double bound = bounds::Change(s, p, d);
      const std::optional<bool> changed = estimates::ChangedMoreThanTenth(s, p);
      if (distance > kNearShare * bound && distance < bound) {
        ++near;
        EXPECT_FALSE(changed.has_value()) << s << " " << p;
      } else if (distance > 5 * bound) {
        ++far;
        EXPECT_EQ(changed, std::optional<bool>(d > 0.1)) << s << " " << p;
      }
    }
  }
  EXPECT_GT(near, kDraws / 4);
  EXPECT_GT(far, kDraws);
}

// Whether the change from n_before to n hundredths passes the threshold, as the exact arithmetic
// finds it.
bool ExactlyChanged(std::int64_t n, std::int64_t n_before) {
  return std::fabs(rt::Sub(rt::FromHundredths(n), rt::FromHundredths(n_before))) > 0.01L;
}

// The counts decide alone only where they agree with the exact difference: not for neighbours,
// nor for counts so large that their values are too coarse, nor where their difference would
// overflow the 64-bit integers.
TEST(FormulaGuards, CountsDecideOnlyWhereTheExactDifferenceAgrees) {
  constexpr std::int64_t kMax = INT64_MAX;
  const struct {
    std::int64_t n, n_before;
    bool decides;
  } rows[] = {
      {0, 0, true},
      {7, 7, true},
      {1, 0, false},
      {-1, 0, false},
      {2, 0, true},
      {0, 2, true},
      {-1000, 1000, true},
      {(std::int64_t{1} << 47) + 2, std::int64_t{1} << 47, true},
      {std::int64_t{1} << 53, (std::int64_t{1} << 53) + 2, false},
      {std::int64_t{1} << 62, (std::int64_t{1} << 62) + 2, false},
      {std::int64_t{1} << 62, -(std::int64_t{1} << 62), false},
      {kMax - 8, -kMax + 8, false},
      {-kMax + 8, kMax - 8, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.n) + " from " + std::to_string(row.n_before));
    const std::optional<bool> changed = estimates::CountsChanged(row.n, row.n_before);
    EXPECT_EQ(changed.has_value(), row.decides);
    if (changed) {
      EXPECT_EQ(*changed, ExactlyChanged(row.n, row.n_before));
    }
  }
  // Wherever counts two or more apart decide, the exact difference agrees, up to the largest.
  series::Draw draw(3);
  for (int i = 0; i < kDraws; ++i) {
    const std::int64_t n = std::llround(draw.Real(-1, 1) * 0x1p62);
    for (const std::int64_t apart : {2, 3, -2, 100}) {
      const std::optional<bool> changed = estimates::CountsChanged(n, n + apart);
      if (changed) {
        EXPECT_EQ(*changed, ExactlyChanged(n, n + apart)) << n << " " << apart;
      }
    }
  }
}

}  // namespace
