#include "tests/reference/exact_reference.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "analysis/listing.h"
#include "analysis/load_series.h"
#include "runtime/extended.h"

// Every step in the order the program's arithmetic fixes, written out again here rather than
// taken from the program's own slopes, thinning search and rounding, so that a change of order
// or precision there makes the two disagree. Only the processor's operations are shared
// (runtime/extended.h: each one rounded to the 64-bit significand, or to double at a store).
namespace exact_reference {
namespace {

using analysis::Store;
using rt::Extended;

// The nearest 64-bit-significand values to 1/100 and 1/10: the thresholds are compared as they
// are, never rounded to double.
constexpr Extended kHundredth = 0.01L;
constexpr Extended kTenth = 0.1L;
// Listed windows, and listed thinned points, are more than this many apart.
constexpr std::int32_t kSpacing = 5;

// The mean step slope over points a to a + b - 1 of a series whose point p is element
// p - shift: each difference rounded to double, each quotient added to the accumulator in the
// order of the steps and the sum stored as a double, then the division by b - 1.
double MeanStepSlope(const double* x, const double* y, std::int32_t count, std::int32_t shift,
                     std::int32_t a, std::int32_t b) {
  if (std::int64_t{a} > std::int64_t{count} - b || b < 2) return 0;
  double accumulator = 0;
  for (std::int32_t d = 1; d <= b - 1; ++d) {
    const std::int32_t p = a + d - shift;
    const double dx = rt::ToDouble(rt::Sub(x[p], x[p - 1]));
    const double dy = rt::ToDouble(rt::Sub(y[p], y[p - 1]));
    if (dx == 0) {
      accumulator = std::numeric_limits<double>::infinity();
    } else {
      accumulator = rt::ToDouble(rt::Add(rt::Div(dy, dx), accumulator));
    }
  }
  return rt::ToDouble(rt::Div(accumulator, b - 1));
}

double Slope2(const Store& s, std::int32_t a, std::int32_t b) {
  return MeanStepSlope(s.TabX2.data(), s.TabY2.data(), s.NbPoints2, 0, a, b);
}

// The chord slope from point i to point j.
double Slope3(const Store& s, std::int32_t i, std::int32_t j) {
  if (i >= s.NbPoints || j > s.NbPoints || i == j) return 0;
  const double dx = rt::ToDouble(rt::Sub(s.TabX[j - 1], s.TabX[i - 1]));
  const double dy = rt::ToDouble(rt::Sub(s.TabY[j - 1], s.TabY[i - 1]));
  if (dx == 0) return 0;
  return rt::ToDouble(rt::Div(dy, dx));
}

// The first span k - 2 at which the chords from point 2 to k and from k to 2k - 2 agree: their
// difference, second minus first, within the 64-bit 1/100.
std::int32_t ThinningStep(const Store& s) {
  for (std::int32_t k = 3; k <= 10; ++k) {
    const double s1 = Slope3(s, 2, k);
    const double s2 = Slope3(s, k, 2 * k - 2);
    if (std::fabs(rt::Sub(s2, s1)) < kHundredth) return k - 2;
  }
  return 0;
}

// x rounded to two decimals: f = 1 / (10 * 10) stored as a double; x / f rounded to the nearest
// whole number, a half to the even one; that number times f, stored as a double.
double RoundTo2(double x) {
  const double f = rt::ToDouble(rt::Div(1, rt::Mul(10, 10)));
  return rt::ToDouble(rt::Mul(rt::RoundToIntegral(rt::Div(x, f)), f));
}

// The label of a thinned point's line: its rank plus 1, held as a double.
double PointNumber(double rank) { return rt::ToDouble(rt::Add(rank, 1)); }

}  // namespace

double Slope(const Store& s, std::int32_t a, std::int32_t b) {
  return MeanStepSlope(s.TabX.data(), s.TabY.data(), s.NbPoints, 1, a, b);
}

void Traitement(Store& store, const analysis::Loader& loader, char decimal_separator,
                analysis::Memo& memo) {
  analysis::LoadSeries(store, loader);
  const std::int32_t n = store.NbPoints;
  const auto x = [&](std::int32_t p) { return store.TabX[p - 1]; };
  analysis::PointLine point(decimal_separator);

  double before_previous = 0;  // step slope of window i - 2
  double previous = 0;         // step slope of window i - 1
  double smoothed = 0;
  double previous_smoothed = 0;
  std::int32_t last_listed = 0;

  memo.Clear();
  memo.Add(analysis::kListingHeader);
  memo.Add(point.IntegerLabelled(1, x(1)));
  for (std::int32_t i = 1; i <= n - 3; ++i) {
    const double current = Slope(store, i, 2);
    // Window 4 forms the first sum: the +infinity of a first step of no extent has left it.
    if (i > 3) {
      // The two carried slopes first, then the current one; the sum stored as a double before
      // it is rounded.
      smoothed = rt::ToDouble(rt::Add(rt::Add(before_previous, previous), current));
      smoothed = RoundTo2(smoothed);
      const Extended change = std::fabs(rt::Sub(smoothed, previous_smoothed));
      if (change > kHundredth && i > last_listed + kSpacing) {
        memo.Add(point.IntegerLabelled(i - 2, x(i - 2)));
        last_listed = i;
      }
    }
    before_previous = previous;
    previous = current;
    previous_smoothed = smoothed;
  }
  memo.Add(point.IntegerLabelled(n, x(n)));
}

void Traitement2(Store& store, const analysis::Loader& loader, char decimal_separator,
                 analysis::Memo& memo, analysis::MessageBox& message_box) {
  analysis::LoadSeries(store, loader);
  const std::int32_t step = ThinningStep(store);
  if (step == 0) {
    message_box.Show("Impossible de trouver des points alignés");
    memo.Add("Pas de segments ...");
    return;
  }

  memo.Clear();
  // Point j is kept when j divided by the step leaves the remainder 1: every step-th point from
  // point 1, and none for a step of 1.
  std::int32_t kept = 0;
  for (std::int32_t j = 1; j <= store.NbPoints; ++j) {
    if (j % step == 1) {
      ++kept;
      store.TabX2[kept] = store.TabX[j - 1];
      store.TabY2[kept] = store.TabY[j - 1];
    }
  }
  store.NbPoints2 = kept;
  analysis::PointLine point(decimal_separator);
  const std::int32_t n = store.NbPoints;
  memo.Add(analysis::kListingHeader);
  memo.Add(point.NumberTextLabelled(PointNumber(store.TabY[0]), store.TabX[0]));

  double previous = 0;
  std::int32_t last_listed = 0;
  for (std::int32_t j = 1; j <= store.NbPoints2 - 2; ++j) {
    const double s = Slope2(store, j, 2);
    // The current slope minus the previous one, in the 64-bit format. Two +infinity slopes in a
    // row make it an invalid operation, which stops the command.
    if (j > 2 && std::fabs(rt::Sub(s, previous)) > kTenth && j > last_listed + kSpacing) {
      memo.Add(point.NumberTextLabelled(PointNumber(store.TabY2[j]), store.TabX2[j]));
      last_listed = j;
    }
    previous = s;
  }
  memo.Add(point.NumberTextLabelled(PointNumber(store.TabY[n - 1]), store.TabX[n - 1]));
  memo.Add(" Fin des segments  --------------- ");
}

}  // namespace exact_reference
