#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

// Cheap stand-ins for what the commands compute, for deciding what the exact arithmetic would
// decide without doing it. The commands form every intermediate with a 64-bit significand and
// round it to double where it is stored (runtime/extended.h); plain double arithmetic comes
// within a few units in the last place of that. Where a decision lies farther from its threshold
// than a proven bound on that error (with room to spare), the estimate decides; everywhere else
// the command takes the exact road, so that every listing and every error stays the one of the
// exact arithmetic. tests/analysis/margins_test.cpp holds near ties on which a margin cut to a
// fifth of its bound gives a wrong listing.
//
// Why each margin is safe: the error terms in the order they arise. A slope estimate is valid
// only when dx and the slope are moderate (below), so that no step overflows, underflows or
// meets a subnormal and every rounding is within half a unit in the last place (2^-53 of the
// value in double, 2^-64 in the 64-bit format).
//
// "Traitement", window sums a + b + c of three step slopes, rounded to whole hundredths. The
// estimate is t = ((a + b) + c) * 100 and n = t rounded; the exact count is q = s / f rounded,
// where s is the exact smoothed slope and f the double nearest to 1/100. With A = |a| + |b| + |c|
// and U = 100 A 2^-52, |t - q| is at most:
//
//   term                          where it comes from                                    bound
//   1. the step estimates         dx one unit in the last place from the exact one       2.001 U
//                                 (which is rounded twice: 2^-52), the two quotients
//                                 (2^-53 + 2^-53 + 2^-64): 2^-51 (1 + 2^-12) of each
//                                 slope, in total A 2^-51 (1 + 2^-12) of the sum. It
//                                 needs dy exact in both: the ranks are whole numbers
//                                 below 2^53, whose difference a double holds exactly
//   2. the sum                    two roundings to double in the estimate (of |a + b|    1.501 U
//                                 and of the sum, each <= A), two 64-bit roundings and
//                                 the store to double in the exact one
//   3. the product by 100         t rounded to double                                     0.5 U
//   4. the quotient by the        f is 1/100 (1 + 2.08e-17): 100 A 2.09e-17, and the     0.095 U
//      hundredth                  64-bit rounding of s / f
//   5. the threshold's distance   the half n +- 1/2 is exact; so is 1/2 - |t - n| when        0
//                                 below 1/4 (Sterbenz), and above 1/4 it is beyond any
//                                 margin that can pass
//                                                                             total  4.097 U
//
// 4.097 U = 409.7 * 2^-52 A < 2^-43.32 A. The margin is kHundredthsMargin A = 2^-41 A, about five
// times that. When t is farther than the margin from the halves around n, so is q, and both round
// to n. The margin also keeps |t| below 2^47 wherever it lets t decide (A >= |t| / 100), far
// inside the 2^51 for which the rounding shortcut below gives the nearest whole number. Where the
// exact arithmetic is in double (no 64-bit format), terms 1 and 2 vanish and term 4 grows to
// 0.6 U.
//
// "Traitement 2", the change |s - p| of two step slopes against 1/10. The estimate is
// d = |s - p| in double, compared with the double 0.1 plus or minus the margin; the exact change
// is D = |S - P| in the 64-bit format, compared with the 64-bit value nearest to 1/10:
//
//   term                          where it comes from                             bound
//   1. the step estimates         as above                                        (|s| + |p|) E
//   2. the difference             d rounded to double (2^-53), D to 64 bits       d 2^-53 1.001
//                                 (2^-64 of |S - P| <= d (1 + 2^-50))
//   3. and 4.                     no product, no quotient                         0
//   5. the threshold's distance   0.1 is 819 * 2^-67 above the 64-bit 1/10, and   2^-56
//                                 0.1 plus or minus the margin is rounded to
//                                 double (2^-57)
//
// with E = 2^-51 (1 + 2^-12) from term 1 of "Traitement". The margin takes each term about four
// times over: (|s| + |p|) 2^-49 + d 2^-51 + 2^-54.
//
// "Traitement", the change of the rounded smoothed slope from n_before to n whole hundredths
// against the threshold, the 64-bit value nearest to 1/100 (just below f). Equal counts give a
// change of 0. Counts two or more apart each become a value within 2^-52.99 |n| f of n f, so
// their values are at least 2 f - (|n| + |n_before|) f 2^-52.99 apart, more than the threshold
// while both counts are below 2^51; below kCountsDecideBelow, eight times less, the counts decide.
// Neighbours, and larger counts, need the exact difference.
//
// tests/analysis/formula_guards_test.cpp holds each margin formula to its bound, worked out
// again from these terms: inputs closer to a decision than the bound must not decide.
namespace analysis::estimates {

// The rounding shortcut and every bound above assume that each double operation is rounded to
// double at once. Where the compiler keeps doubles in a wider format (FLT_EVAL_METHOD other than
// 0, as on the x87 unit of a 32-bit x86 build), no estimate is made and every decision goes the
// exact way.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
inline constexpr bool kAvailable = true;
#else
inline constexpr bool kAvailable = false;
#endif

inline constexpr double kHundredthsMargin = 0x1p-41;
inline constexpr double kChangeMarginPerSlope = 0x1p-49;
inline constexpr double kChangeMarginPerChange = 0x1p-51;
inline constexpr double kChangeMarginOfThreshold = 0x1p-54;
inline constexpr std::int64_t kCountsDecideBelow = std::int64_t{1} << 48;

// The bounds of the two tables, so that a margin cut below its derivation does not compile: the
// tests' near ties only catch a margin cut to about a fifth of its bound.
inline constexpr double kStepBound = 0x1p-51 * (1 + 0x1p-12);
static_assert(kHundredthsMargin >= 4 * (409.7 * 0x1p-52), "below four times the total 4.097 U");
static_assert(kChangeMarginPerSlope >= 3.99 * kStepBound, "below four times term 1");
static_assert(kChangeMarginPerChange >= 3.99 * (0x1p-53 * 1.001), "below four times term 2");
static_assert(kChangeMarginOfThreshold >= 4 * 0x1p-56, "below four times term 5");
static_assert(kCountsDecideBelow <= (std::int64_t{1} << 51) / 8, "counts too large to decide");

// The one mark of an estimate that does not decide: a not-a-number, which spoils every sum it
// enters and fails every comparison.
inline constexpr double kUndecided = std::numeric_limits<double>::quiet_NaN();
inline bool Decides(double estimate) { return !std::isnan(estimate); }

// 2^-500 <= |u| < 2^500 and the same for v: no step of an estimate comes near an overflow, an
// underflow or a subnormal, so the bounds above hold. Not-a-numbers and infinities are out. The
// four comparisons are joined with & and not &&, so that a loop of them has no branch and
// becomes vector instructions.
inline bool Moderate(double u, double v) {
  constexpr double kLow = 0x1p-500;
  constexpr double kHigh = 0x1p500;
  const double size_u = std::fabs(u);
  const double size_v = std::fabs(v);
  return (size_u >= kLow) & (size_u < kHigh) & (size_v >= kLow) & (size_v < kHigh);
}

// The slope dy / dx of one step, within 2^-51 (1 + 2^-12) of the exact step slope, which then
// raises no error; kUndecided where dx or the slope is not moderate: a step of slope 0, or of no
// extent (the first step of both data sets, slope +infinity).
inline double StepSlope(double x0, double x1, double y0, double y1) {
  if constexpr (!kAvailable) return kUndecided;
  const double dx = x1 - x0;
  const double slope = (y1 - y0) / dx;
  return Moderate(dx, slope) ? slope : kUndecided;
}

// The estimates of the steps of a series at once: out[k] for the step from element k to element
// k + 1, in one loop of vector instructions.
inline void StepSlopes(const double* x, const double* y, std::int32_t steps, double* out) {
  for (std::int32_t k = 0; k < steps; ++k) out[k] = StepSlope(x[k], x[k + 1], y[k], y[k + 1]);
}

// Adding and then subtracting 1.5 * 2^52 rounds a double below 2^51 to a whole number, a half to
// the even one.
inline constexpr double kRoundingShift = 6755399441055744.0;

// "Traitement": the smoothed slope of three step slopes, rounded to whole hundredths, as that
// whole number; kUndecided where the estimate is within the margin of a half, or an estimate is
// kUndecided.
inline double WindowHundredths(double a, double b, double c) {
  const double t = ((a + b) + c) * 100.0;
  const double margin = (std::fabs(a) + std::fabs(b) + std::fabs(c)) * kHundredthsMargin;
  const double n = (t + kRoundingShift) - kRoundingShift;
  const double off_half = 0.5 - std::fabs(t - n);
  return off_half > margin ? n : kUndecided;
}

// "Traitement 2": whether the slope changed by more than 1/10 from p to s; empty where the
// estimates are within the margin of the threshold, or one is kUndecided.
inline std::optional<bool> ChangedMoreThanTenth(double s, double p) {
  const double d = std::fabs(s - p);
  const double margin = (std::fabs(s) + std::fabs(p)) * kChangeMarginPerSlope +
                        d * kChangeMarginPerChange + kChangeMarginOfThreshold;
  if (d > 0.1 + margin) return true;
  if (d < 0.1 - margin) return false;
  return std::nullopt;
}

// "Traitement": whether the rounded smoothed slope changed by more than the threshold from
// n_before to n hundredths, told by the counts alone; empty where the exact difference is needed.
// The sizes are looked at first: the difference of two counts near the ends of the 64-bit range
// overflows.
inline std::optional<bool> CountsChanged(std::int64_t n, std::int64_t n_before) {
  if (n == n_before) return false;
  const auto small = [](std::int64_t count) {
    return count > -kCountsDecideBelow && count < kCountsDecideBelow;
  };
  if (small(n) && small(n_before) && std::llabs(n - n_before) >= 2) return true;
  return std::nullopt;
}

}  // namespace analysis::estimates
