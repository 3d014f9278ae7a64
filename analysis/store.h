#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <type_traits>

// The point series the commands work on. Point p of the full series (1 to NbPoints) has its value
// X(p) in TabX[p - 1] and its rank Y(p) = p - 1 in TabY[p - 1]. Thinned point e (1 to NbPoints2)
// is stored at TabX2[e], TabY2[e]; element 0 of the thinned arrays is never used.
namespace analysis {

inline constexpr std::int32_t MaxPoints = 30000;
// A thinning step of 2 or more keeps at most every second point: 15000 of the 29999 a full series
// may have, below the 19999 the thinned arrays hold past their unused element 0. A step of 1
// keeps none (analysis/thinning.h).
inline constexpr std::int32_t MaxPoints2 = 20000;
static_assert((MaxPoints - 1 - 1) / 2 + 1 <= MaxPoints2 - 1);

// Working room of "Traitement"'s estimates (analysis/estimates.h), kept with the store rather than
// at namespace scope, so that stores never share it and no command keeps state of its own:
// step_slopes[i - 1] for the step from point i to point i + 1, window_hundredths[i] for the
// rounded smoothed slope of window i.
struct EstimateScratch {
  std::array<double, MaxPoints> step_slopes;
  std::array<double, MaxPoints> window_hundredths;
};

struct Store {
  std::int32_t NbPoints = 0;
  std::array<double, MaxPoints> TabX{};
  std::array<double, MaxPoints> TabY{};
  std::int32_t NbPoints2 = 0;
  std::array<double, MaxPoints2> TabX2{};
  std::array<double, MaxPoints2> TabY2{};
  EstimateScratch scratch;
};

// The store's start is all zero, and zero bytes are exactly that start: the counts 0 and the
// values +0.0 (tests/analysis/store_test.cpp holds Store{} to be all zero bytes). The program's
// store therefore begins its life over pages the system hands out already zeroed, without a byte
// of it written (rt::MakeInZeroedPages, from window/session.cpp), which needs a trivially copyable
// type.
static_assert(std::numeric_limits<double>::is_iec559);
static_assert(std::is_trivially_copyable_v<Store>);

// A data-set loader: sets the count N and stores value k of its data set in values[k] for k = 1
// to N. Element 0 stays as it is, so value k becomes point k + 1, and N must stay below the
// array's length.
using Loader = std::function<void(std::int32_t& count, std::span<double> values)>;

}  // namespace analysis
