#pragma once

#include <cstdint>

#include "analysis/store.h"

// The thinning of "Traitement 2": the step it keeps points at, and the thinned series.
namespace analysis {

// The smallest span n (1 to 8) at which the chords from point 2 to point n + 2 and from there to
// point 2n + 2 have the same slope within 1/100 (strictly); 0 when there is none. Reads no point
// past 18.
std::int32_t ThinningStep(const Store& store);

// Keeps the points j of the full series that leave the remainder 1 when divided by the step, in
// order, as thinned points 1, 2, 3, ..., and sets NbPoints2: for a step of 2 or more the points
// 1, 1 + step, 1 + 2 step, ... For a step of 1 the remainder is always 0: no point is kept and
// NbPoints2 becomes 0, so that the thinned arrays never need the room of the full series. Nothing
// is written past the count.
void Thin(Store& store, std::int32_t step);

}  // namespace analysis
