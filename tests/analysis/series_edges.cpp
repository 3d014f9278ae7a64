// The kinds of random series built with care, each for one edge of the estimates.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "tests/analysis/fixtures.h"
#include "tests/analysis/series.h"

namespace series {

Values ThinnedByTwo(const Values& v) {
  if (v.size() < 5) return v;
  std::vector<double> thinned(v.begin(), v.end() - 1);
  for (double& value : thinned) value *= 2;
  Values spread = fixtures::ThinnedByTwo(thinned);
  spread.push_back(2 * v.back());  // past the series
  return spread;
}

double Nudged(double v, int count) {
  const double toward = count < 0 ? -std::numeric_limits<double>::infinity()
                                  : std::numeric_limits<double>::infinity();
  for (int i = 0; i < std::abs(count); ++i) v = std::nextafter(v, toward);
  return v;
}

// Every sum of three step slopes within two units in the last place of a half hundredth, by
// trying the neighbours of each new value, and slopes of both signs and of different binades, so
// that a sum in double and one in extended precision can round apart: the rounding to hundredths
// is decided by an ulp in most windows. The halves stay within a hundredth of each other, so
// that whether the listing goes on turns on each rounding.
Values SumsOnHalves(Draw& draw, int n) {
  // The slopes keep near the threes u, -w, uw / (u - w), whose reciprocals add to 0: the values
  // then stay near 0, where the next double moves a slope by about an ulp.
  double pattern[3];
  do {
    const double u = draw.Real(0.5, 2), w = draw.Real(0.5, 2);
    pattern[0] = u;
    pattern[1] = -w;
    pattern[2] = u * w / (u - w);
  } while (!(std::fabs(pattern[2]) >= 0.5 && std::fabs(pattern[2]) <= 4));
  const double center = std::floor((pattern[0] + pattern[1] + pattern[2]) * 100) + 0.5;

  Values v(n + 1, 0.0);
  double x = 0, a = 0, b = 0;  // the last value and the slopes of the two last steps
  for (int k = 2; k <= n; ++k) {
    const double ideal = pattern[k % 3];
    double y = x + 1 / ideal;
    if (k >= 4) {
      // A half next to the center, held back when the slope would stray from its pattern.
      int offset = draw.Whole(-1, 1);
      if (std::fabs((center + offset) / 100 - a - b - ideal) > 0.05) {
        offset = std::clamp(static_cast<int>(std::lround((ideal + a + b) * 100 - center)), -1, 1);
      }
      const double half = center + offset;
      const double ulp = std::nextafter(half, std::numeric_limits<double>::infinity()) - half;
      y = x + 1 / (half / 100 - a - b);
      std::vector<double> near;
      for (double candidate = Nudged(y, -24), last = Nudged(y, 24); candidate <= last;
           candidate = Nudged(candidate, 1)) {
        if (std::fabs((a + b + 1 / (candidate - x)) * 100 - half) <= 2 * ulp) {
          near.push_back(candidate);
        }
      }
      if (!near.empty()) y = near[draw.Whole(0, static_cast<int>(near.size()) - 1)];
    }
    a = b;
    b = 1 / (y - x);
    v[k] = x = y;
  }
  return v;
}

// Pairs of step slopes a tenth apart, where the double difference and the one of the extended
// slopes fall on either side of 0.1. The two differ only when a slope is a quotient that the
// extended division rounds twice: 1 / (2^e (1 - u 2^-53)) for an odd u below 2^21 lies just above
// a point half-way between two doubles and is rounded onto it in 64 bits, so that half the time
// it ends on the other double. Such a step starts half of 2^e short of 0, where its end is exact.
// Each pair follows five equal steps, so that the spacing lets it be listed.
Values TenthApart(Draw& draw, int n) {
  Values v(n + 1, 0.0);
  int k = 2;
  const auto put = [&](double value) {
    if (k <= n) v[k++] = value;
  };
  // Points 2 to 4 evenly spaced: a thinning step of 1, made 2 at the end.
  put(1);
  put(2);
  while (k <= n) {
    const int e = draw.Whole(-2, 1);
    const double sign = draw.Sign(), apart = draw.Sign() * 0.1;
    const double unit = sign * std::ldexp(1.0, e);
    double x = -unit / 2 - 5 * unit;
    put(x);
    for (int i = 0; i < 5; ++i) put(x += unit);
    double y1 = 0, y2 = 0;
    bool found = false;
    for (int attempt = 0; attempt < 64 && !found; ++attempt) {
      const int u = 2 * draw.Whole(0, (1 << 20) - 1) + 1;
      y1 = sign * std::ldexp(0.5 - std::ldexp(u, -53), e);
      const double p = 1 / (y1 - x);
      const double p_extended = static_cast<double>(1.0L / (y1 - x));
      y2 = y1 + 1 / (p + apart);
      if (p == p_extended) continue;
      for (double candidate = Nudged(y2, -8), last = Nudged(y2, 8); candidate <= last && !found;
           candidate = Nudged(candidate, 1)) {
        const double s = 1 / (candidate - y1);
        const double s_extended = static_cast<double>(1.0L / (candidate - y1));
        const double d = std::fabs(s - p);
        const bool changed = std::fabs(static_cast<long double>(s_extended) - p_extended) > 0.1L;
        if (d != 0.1 && (d > 0.1) != changed) {
          found = true;
          y2 = candidate;
        }
      }
    }
    put(y1);
    put(y2);
  }
  return ThinnedByTwo(v);
}

// A start whose only agreeing chords are those of a thinning step of 2 to 8, and a fault (a
// not-a-number, an infinity, a subnormal or a value near the largest double) where only an exact
// slope meets it: at point 1 + step, which no chord of the thinning reads and from which the
// first two thinned steps run, or at point 2, whose step from point 1 enters no smoothed slope.
// Point 2 is not 0 here, so that the first thinned step and the first chord differ.
Values FaultsOnlyExactSlopesMeet(Draw& draw, int n) {
  static const double kFaults[] = {std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::denorm_min(),
                                   -8 * std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::max(),
                                   -std::numeric_limits<double>::max()};
  Values v(n + 1, 0.0);
  const int step = draw.Whole(2, 8);
  const double d = draw.Sign() * draw.Real(0.5, 2);
  double total = 0;
  for (int k = 1; k <= n; ++k) {
    if (k < 20) {
      // Points 2, 2 + step, 2 + 2 step, ... on a line, the others off it.
      total = k * d + ((k - 1) % step == 0 ? 0 : draw.Real(-2, 2));
    } else {
      total += draw.Real(-10, 10);
    }
    v[k] = Thousandths(total);
  }
  const double fault = kFaults[draw.Whole(0, std::size(kFaults) - 1)];
  if (draw.OneIn(3)) {
    v[1] = fault;
  } else if (step <= n) {
    v[step] = fault;
  }
  return v;
}

// Neighbours 2^-30 to 2^-top apart among values near 2^-20, with top between 40 and 64 for each
// series: step slopes of 2^30 to 2^64, whose smoothed slopes in hundredths go past the range where
// the estimates decide and, in some of the series, past that of a 64-bit integer, where the
// rounding to hundredths is an invalid operation.
Values SteepSteps(Draw& draw, int n) {
  Values v(n + 1, 0.0);
  const int top = draw.Whole(40, 64);
  double x = std::ldexp(draw.Real(1, 2), -20);
  for (int k = 2; k <= n; ++k) {
    x += draw.Sign() * std::ldexp(draw.Real(1, 2), -draw.Whole(30, top));
    v[k] = x;
  }
  return v;
}

}  // namespace series
