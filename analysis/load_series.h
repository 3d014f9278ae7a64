#pragma once

#include <cstdint>

#include "analysis/store.h"

// The load step with which both commands begin.
namespace analysis {

// The loader of a built-in data set for an item index of the data-set choice: Jeu1 for 0, Jeu2
// for any other index.
Loader DataSetLoader(std::int32_t item_index);

// Runs the loader into NbPoints and TabX, then gives every point p its rank p - 1. Nothing else
// changes: elements past the new count keep what an earlier load left, and the thinned series
// stays as it was.
void LoadSeries(Store& store, const Loader& loader);
void LoadSeries(Store& store, std::int32_t item_index);

}  // namespace analysis
