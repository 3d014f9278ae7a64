// The kinds of random series, in the order that seeds them.

#include <cmath>
#include <iterator>
#include <limits>

#include "tests/analysis/series.h"

namespace series {
namespace {

constexpr Kind kKinds[] = {
    // Like the data sets: stretches of a zigzag of period 1 to 4, rounded to thousandths.
    {"DataSetLike",
     [](Draw& draw, int n) {
       Values v(n + 1, 0.0);
       const int period = draw.Whole(1, 4);
       double on = draw.Real(-40, 40), off = draw.Real(-40, 40), total = 0;
       for (int k = 2; k <= n; ++k) {
         if (draw.OneIn(301)) {
           on = draw.Real(-40, 40);
           off = draw.Real(-40, 40);
         }
         total += k % period == 0 ? on : off;
         v[k] = Thousandths(total);
       }
       return v;
     }},
    // Steps of a few binary fractions: smoothed slopes that lie exactly on a half of a hundredth,
    // where the rounding goes to the even neighbour.
    {"DyadicSteps",
     [](Draw& draw, int n) {
       static const double kSteps[] = {0.125, 0.25, 0.375, 0.5, 0.625,  0.75, 1,   1.25, 2,
                                       2.5,   4,    5,     8,   0.0625, 0.2,  0.4, 0.8,  1.6};
       const auto any_step = [&] { return kSteps[draw.Whole(0, 17)] * draw.Sign(); };
       Values v(n + 1, 0.0);
       double s = any_step(), total = 0;
       for (int k = 2; k <= n; ++k) {
         if (draw.OneIn(21)) s = any_step();
         total += draw.OneIn(4) ? -s : s;
         v[k] = total;
       }
       return v;
     }},
    // Thousandths with a repeated value now and then: steps of no extent, whose slope is
    // +infinity, and the errors they lead to.
    {"RepeatedValues",
     [](Draw& draw, int n) {
       Values v(n + 1, 0.0);
       double total = 0;
       for (int k = 2; k <= n; ++k) {
         if (!draw.OneIn(41)) total += draw.Whole(-3000, 3000) / 1000.0;
         v[k] = Thousandths(total);
       }
       return v;
     }},
    // Values of any magnitude, from subnormal to near the largest double: estimates out of
    // their safe range, overflows and underflows.
    {"WideMagnitudes",
     [](Draw& draw, int n) {
       Values v(n + 1, 0.0);
       for (int k = 2; k <= n; ++k) {
         const int exponent = draw.Whole(-1074, 1023);
         const double mantissa = draw.Real(1, 2) * draw.Sign();
         const int pick = draw.Whole(0, 9);
         if (pick < 6) {
           v[k] = v[k - 1] + draw.Real(-2, 2);
         } else if (pick < 8) {
           v[k] = std::ldexp(mantissa, exponent);
         } else {
           v[k] = std::ldexp(mantissa, draw.Whole(-20, 20));
         }
       }
       return v;
     }},
    // Infinities and not-a-numbers among ordinary values.
    {"NonFinite",
     [](Draw& draw, int n) {
       Values v(n + 1, 0.0);
       double total = 0;
       for (int k = 2; k <= n; ++k) {
         const int pick = draw.Whole(0, 60);
         if (pick == 0) {
           v[k] = std::numeric_limits<double>::infinity();
         } else if (pick == 1) {
           v[k] = -std::numeric_limits<double>::infinity();
         } else if (pick == 2) {
           v[k] = std::numeric_limits<double>::quiet_NaN();
         } else {
           total += draw.Real(-3, 3);
           v[k] = total;
         }
       }
       return v;
     }},
    // Step slopes of three times a whole number and a half of hundredths, so that three in a
    // row sum to a whole number and a half of hundredths; some are nudged by about 1e-15, and
    // half the values are rounded to thousandths: smoothed slopes on and next to the halves
    // where the rounding to hundredths turns.
    {"NearHalfHundredths",
     [](Draw& draw, int n) {
       Values v(n + 1, 0.0);
       double total = 0;
       for (int k = 2; k <= n; ++k) {
         double slope = (draw.Whole(-300, 300) + 0.5) / 100.0;
         if (draw.OneIn(4)) slope += draw.Real(-1e-15, 1e-15);
         total += 1.0 / (slope * 3);
         v[k] = draw.OneIn(2) ? Thousandths(total) : total;
       }
       return v;
     }},
    // A straight start, so that "Traitement 2" finds a thinning step (1, 2 or 3), then anything.
    {"StraightStart",
     [](Draw& draw, int n) {
       Values v(n + 1, 0.0);
       const double s = draw.Real(-5, 5);
       const int step = draw.Whole(1, 8);
       double total = 0;
       for (int k = 2; k <= n; ++k) {
         if (k < 20) {
           total += k % step == 0 ? s * 2 : s;
         } else {
           total += draw.OneIn(2) ? s : draw.Real(-10, 10);
         }
         v[k] = Thousandths(total);
       }
       return v;
     }},
    // Small whole numbers and their halves, thirds and quarters: many equal slopes and smoothed
    // slopes that are exact hundredths.
    {"SmallFractions",
     [](Draw& draw, int n) {
       Values v(n + 1, 0.0);
       double total = 0;
       for (int k = 2; k <= n; ++k) {
         total += draw.Whole(-4, 4);
         v[k] = total / draw.Whole(1, 4);
       }
       return v;
     }},
    // Thinned slopes alternating 0.1 apart, some moved by one unit in the last place: changes of
    // slope right at the threshold of "Traitement 2" (step 2).
    {"NearTenthChanges",
     [](Draw& draw, int n) {
       Values v(n + 1, 0.0);
       double a = draw.Real(-3, 3);
       if (std::fabs(a) < 0.3) a = 1.5;
       double total = 0;
       for (int k = 2; k <= n; ++k) {
         double slope = k < 12 || k % 2 == 1 ? a : a - 0.1 * (draw.OneIn(4) ? -1 : 1);
         if (draw.OneIn(5)) slope = std::nextafter(slope, draw.OneIn(2) ? 1e9 : -1e9);
         total += 1.0 / slope;
         v[k] = total;
       }
       return ThinnedByTwo(v);
     }},
    {"SumsOnHalves", SumsOnHalves},
    {"TenthApart", TenthApart},
    {"FaultsOnlyExactSlopesMeet", FaultsOnlyExactSlopesMeet},
    {"SteepSteps", SteepSteps},
};

}  // namespace

double Thousandths(double v) { return std::nearbyint(v * 1000) / 1000; }

std::span<const Kind> Kinds() { return kKinds; }

}  // namespace series
