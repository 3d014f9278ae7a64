#include "analysis/thinning.h"

#include <cmath>

#include "analysis/slopes.h"
#include "runtime/extended.h"

namespace analysis {
namespace {

// 1/100 in the extended type (the nearest value with a 64-bit significand).
constexpr rt::Extended kChordTolerance = 0.01L;

}  // namespace

std::int32_t ThinningStep(const Store& store) {
  for (std::int32_t k = 3; k <= 10; ++k) {
    const double s1 = Slope3(store, 2, k);
    const double s2 = Slope3(store, k, 2 * k - 2);
    if (std::fabs(rt::Sub(s2, s1)) < kChordTolerance) return k - 2;
  }
  return 0;
}

void Thin(Store& store, std::int32_t step) {
  std::int32_t count = 0;
  // The points with remainder 1, without dividing: none for a step of 1.
  for (std::int32_t j = 1; step > 1 && j <= store.NbPoints; j += step) {
    ++count;
    store.TabX2[count] = store.TabX[j - 1];
    store.TabY2[count] = store.TabY[j - 1];
  }
  store.NbPoints2 = count;
}

}  // namespace analysis
