#include "tests/analysis/near_ties.h"

#include <cmath>

#include "runtime/extended.h"
#include "tests/analysis/bounds.h"
#include "tests/analysis/series.h"

namespace near_ties {
namespace {

// A step slope as the estimate and as the exact arithmetic form it, for a rise in rank of 1 (the
// full series) or of the thinning step (the thinned series).
struct Step {
  double estimate;
  double exact;
};

Step StepOf(double x0, double x1, double rise = 1) {
  return {rise / (x1 - x0), rt::ToDouble(rt::Div(rise, rt::ToDouble(rt::Sub(x1, x0))))};
}

// What the two ways make of a window of three step slopes: the whole hundredths each rounds the
// sum to, and how far the estimate lies from its half, per unit of |a| + |b| + |c|.
struct Window {
  std::int64_t estimated;
  std::int64_t exact;
  double off_half_per_unit;
};

Window Judge(Step a, Step b, Step c) {
  const double t = ((a.estimate + b.estimate) + c.estimate) * 100.0;
  const double n = std::nearbyint(t);
  const double units = std::fabs(a.estimate) + std::fabs(b.estimate) + std::fabs(c.estimate);
  const double smoothed = rt::ToDouble(rt::Add(rt::Add(a.exact, b.exact), c.exact));
  return {static_cast<std::int64_t>(n), rt::HundredthsOf(smoothed),
          (0.5 - std::fabs(t - n)) / units};
}

// Whether a change of the smoothed slope from `before` to `after` hundredths passes the
// threshold of "Traitement", the 64-bit value nearest to 1/100.
bool Lists(std::int64_t after, std::int64_t before) {
  return std::fabs(rt::Sub(rt::FromHundredths(after), rt::FromHundredths(before))) > 0.01L;
}

// The trap is window kTrap: the steps of windows kTrap - 2, kTrap - 1 and kTrap, from point
// kTrap - 2 to point kTrap + 1. It comes late enough for the spacing to let it list a point.
constexpr int kTrap = 12;
constexpr int kPoints = 22;

// The series around a trap: every other window sums to `other` hundredths, rounded to the exact
// count of the trap, so that only the trap can list a point. Before the trap the steps repeat
// z, a, b with z + a + b = other; after it w, b, c with b + c + w = other.
std::vector<double> AroundTheTrap(const double (&x)[4], Step a, Step b, Step c, double other) {
  double point[kPoints + 1];
  for (int i = 0; i < 4; ++i) point[kTrap - 2 + i] = x[i];
  const double sum = other / 100;
  const double z = sum - a.estimate - b.estimate;
  const double before[3] = {z, b.estimate, a.estimate};  // steps kTrap - 3, kTrap - 4, ...
  for (int p = kTrap - 3, i = 0; p >= 2; --p, ++i) point[p] = point[p + 1] - 1 / before[i % 3];
  const double w = sum - b.estimate - c.estimate;
  const double after[3] = {w, b.estimate, c.estimate};  // steps kTrap + 1, kTrap + 2, ...
  for (int p = kTrap + 1, i = 0; p < kPoints; ++p, ++i) point[p + 1] = point[p] + 1 / after[i % 3];
  // Loader values: value k is point k + 1, and the last one lies past the series.
  std::vector<double> values(kPoints + 1, 0.0);
  for (int k = 1; k < kPoints; ++k) values[k] = point[k + 1];
  values[kPoints] = point[kPoints] + 1;
  return values;
}

}  // namespace

std::optional<std::vector<double>> HundredthsTrap(std::uint64_t seed, double share) {
  series::Draw draw(seed);
  for (int attempt = 0; attempt < 5000; ++attempt) {
    // Sums near 0.645 to 0.825: t between 64 and 83, where a unit in the last place of t is
    // large next to the bound, so that the roundings of the sum and of t can add up past it.
    const int k = draw.Whole(64, 82);
    const double half = (k + 0.5) / 100;
    const double a_aim = half / 3 + draw.Real(-3e-4, 3e-4);
    const double b_aim = half / 3 + draw.Real(-3e-4, 3e-4);
    const double c_aim = half - a_aim - b_aim;
    // The trap's points lie around 0, where the values are finest.
    double x[4];
    x[0] = -(1 / a_aim + 1 / b_aim);
    x[1] = x[0] + 1 / a_aim;
    x[2] = x[1] + 1 / b_aim;
    const Step a = StepOf(x[0], x[1]);
    const Step b = StepOf(x[1], x[2]);
    const double aim = x[2] + 1 / c_aim;
    for (int m = -40; m <= 40; ++m) {
      x[3] = series::Nudged(aim, m);
      const Step c = StepOf(x[2], x[3]);
      const Window window = Judge(a, b, c);
      if (window.estimated != window.exact &&
          window.off_half_per_unit > share * bounds::Hundredths() &&
          Lists(window.estimated, window.exact)) {
        const double other =
            window.exact + 0.2 * static_cast<double>(window.estimated - window.exact);
        return AroundTheTrap(x, a, b, c, other);
      }
    }
  }
  return std::nullopt;
}

std::optional<std::vector<double>> ChangeTrap(std::uint64_t seed, double share) {
  // Slopes p and s of the thinned steps (a rise of 2) into and out of a value B near 40, from
  // values near 0: about 1/20 and -1/20, a change of about 1/10. Those values lie just inside half
  // a unit in the last place of B, so that B minus them is rounded twice in the 64-bit format:
  // onto the midpoint between two doubles, and from there to the even one, while the double
  // difference rounds to B. With B odd, the exact steps are a unit shorter than the estimated
  // ones.
  series::Draw draw(seed);
  const double start = series::Nudged(40, draw.Whole(-200, 200));
  for (int m = 0; m < 4000; ++m) {
    const double big = series::Nudged(start, (m % 2 == 0 ? 1 : -1) * (m / 2));
    const double half_unit = (series::Nudged(big, 1) - big) / 2;
    const double near[] = {half_unit * (1 - 0x1p-20), half_unit * (1 + 0x1p-20)};
    for (double before : near) {
      for (double after : near) {
        const Step p = StepOf(before, big, 2);
        const Step s = StepOf(big, after, 2);
        const double d = std::fabs(s.estimate - p.estimate);
        const bool changed = std::fabs(rt::Sub(s.exact, p.exact)) > 0.1L;
        const double margin = share * bounds::Change(s.estimate, p.estimate, d);
        if ((d < 0.1 - margin && changed) || (d > 0.1 + margin && !changed)) {
          // Points 1 to 7 are 0, 1, 3, 4, 6, 7, 9: single steps of 1 and 2 in turn, chords over
          // two steps of 3, so the thinning step is 2 and thinned points 1 to 4 are 0, 3, 6, 9.
          // Thinned points 5, 6 and 7 (points 9, 11 and 13) are the trap, thinned point 6 its
          // middle, and the thinned steps after it keep the slope of s. The points between them
          // are halfway.
          const double thinned[] = {0, 3, 6, 9, before, big, after, after - 40, after - 80};
          std::vector<double> values = {0, 1};
          for (std::size_t e = 1; e < std::size(thinned); ++e) {
            if (e > 1) values.push_back((thinned[e - 1] + thinned[e]) / 2);
            values.push_back(thinned[e]);
          }
          values[3] = 4;
          values[5] = 7;
          values.push_back(after - 120);  // past the series
          return values;
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace near_ties
