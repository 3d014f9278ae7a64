#include <cmath>
#include <optional>

#include "analysis/commands.h"
#include "analysis/estimates.h"
#include "analysis/listing.h"
#include "analysis/slopes.h"
#include "analysis/thinning.h"
#include "runtime/extended.h"

namespace analysis {
namespace {

// 1/10 in the extended type (the nearest value with a 64-bit significand).
constexpr rt::Extended kSlopeThreshold = 0.1L;

// A rank plus 1, the point's number, held as a double as the label of its line.
double PointNumber(double rank) { return rt::ToDouble(rt::Add(rank, 1)); }

}  // namespace

void Traitement2(Store& store, const Loader& loader, char decimal_separator, Memo& memo,
                 MessageBox& message_box) {
  LoadSeries(store, loader);
  const std::int32_t step = ThinningStep(store);
  if (step == 0) {
    message_box.Show("Impossible de trouver des points alignés");
    memo.Add("Pas de segments ...");
    return;
  }

  memo.Clear();
  Thin(store, step);
  PointLine point(decimal_separator);
  const std::int32_t n = store.NbPoints;
  memo.Add(kListingHeader);
  memo.Add(point.NumberTextLabelled(PointNumber(store.TabY[0]), store.TabX[0]));

  const double* const x2 = store.TabX2.data();
  const double* const y2 = store.TabY2.data();
  double previous = estimates::kUndecided;
  std::int32_t last_listed = 0;
  for (std::int32_t j = 1; j <= store.NbPoints2 - 2; ++j) {
    // The step of j runs from thinned point j to thinned point j + 1.
    const double s = estimates::StepSlope(x2[j], x2[j + 1], y2[j], y2[j + 1]);
    // The exact slope, for the error it may raise.
    if (!estimates::Decides(s)) Slope2(store, j, 2);
    if (j > 2) {
      const bool spaced = j > last_listed + kSpacing;
      // Two estimates raise nothing, and their difference matters only where the spacing allows
      // a listed point. Without both, the exact difference is formed even where the spacing
      // forbids a listed point: two +infinity slopes in a row make it an invalid operation, which
      // stops the command.
      std::optional<bool> changed;
      if (estimates::Decides(s) && estimates::Decides(previous)) {
        changed = spaced ? estimates::ChangedMoreThanTenth(s, previous) : false;
      }
      if (!changed) {
        changed =
            std::fabs(rt::Sub(Slope2(store, j, 2), Slope2(store, j - 1, 2))) > kSlopeThreshold;
      }
      if (*changed && spaced) {
        memo.Add(point.NumberTextLabelled(PointNumber(store.TabY2[j]), store.TabX2[j]));
        last_listed = j;
      }
    }
    previous = s;
  }
  memo.Add(point.NumberTextLabelled(PointNumber(store.TabY[n - 1]), store.TabX[n - 1]));
  memo.Add(" Fin des segments  --------------- ");
}

}  // namespace analysis
