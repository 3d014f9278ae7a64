#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Series on which an estimate of analysis/estimates.h lies on the wrong side of its decision,
// farther from it than a given share of the bound its margin is derived from. The commands must
// take the exact road there; an estimate allowed to decide with a margin below that share gives
// a listing of its own. Each series is found by a search from a seed, and is a series of loader
// values (series::Values).
namespace near_ties {

// A series whose window sum lies within a half of a hundredth of a rounding and whose estimate,
// farther from the half than share * bounds::Hundredths() per unit, rounds to the other side. The
// windows around it have the exact rounded sum, so that a wrong count there changes the smoothed
// slope by one hundredth and lists a point. Empty when the search gives up.
std::optional<std::vector<double>> HundredthsTrap(std::uint64_t seed, double share);

// A series with thinning step 2 whose change of slope at thinned point 6 lies next to 1/10, with
// the estimate on the other side of it than the exact change, farther than share * bounds::Change.
std::optional<std::vector<double>> ChangeTrap(std::uint64_t seed, double share);

}  // namespace near_ties
