#pragma once

#include <cmath>

#include "runtime/extended.h"

// The error bounds of the estimates (analysis/estimates.h), worked out again here term by term
// from where each comes from, so that the tests hold the margins to the bounds and not to the
// margins' own constants.
namespace bounds {

// "Traitement": |t - q| per unit of A = |a| + |b| + |c|, where t is the estimate of the whole
// hundredths and q the exact count. U = 100 A 2^-52.
inline double Hundredths() {
  constexpr double kU = 100 * 0x1p-52;
  // 1. Each step estimate: dx one unit in the last place from the exact one (which is rounded
  //    twice, 2^-52), and the two quotients (2^-53 each, and 2^-64): 2^-51 (1 + 2^-12) of each
  //    slope, 100 times that in t. ΔY is exact, the ranks being whole numbers.
  const double steps = 100 * 0x1p-51 * (1 + 0x1p-12) / kU;
  // 2. The sum: two roundings to double in the estimate and the store to double in the exact one
  //    (half a unit of A each, in U), and two 64-bit roundings.
  const double sum = 3 * 0.5 + 2 * 100 * 0x1p-64 / kU;
  // 3. t rounded to double.
  const double product = 0.5;
  // 4. The hundredth f is 1/100 (1 + e), and s / f is rounded to 64 bits.
  const double e =
      static_cast<double>(std::fabs(static_cast<long double>(rt::kHundredth) * 100.0L - 1.0L));
  const double quotient = (100 * e * (1 + 0x1p-50) + 100 * 0x1p-64) / kU;
  return (steps + sum + product + quotient) * kU;
}

// "Traitement 2": |d - D| plus the threshold's distance, for step slopes s and p and the change
// d = |s - p| in double; D is the exact change.
inline double Change(double s, double p, double d) {
  // 1. The step estimates, as for "Traitement".
  const double steps = (std::fabs(s) + std::fabs(p)) * 0x1p-51 * (1 + 0x1p-12);
  // 2. d rounded to double, D to 64 bits.
  const double difference = d * (0x1p-53 + 0x1p-64 * (1 + 0x1p-50));
  // 5. The double 0.1 against the 64-bit 1/10, and 0.1 plus or minus the margin rounded.
  const double threshold = static_cast<double>(static_cast<long double>(0.1) - 0.1L) + 0x1p-57;
  return steps + difference + threshold;
}

}  // namespace bounds
