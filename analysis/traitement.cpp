#include <cmath>
#include <optional>

#include "analysis/commands.h"
#include "analysis/estimates.h"
#include "analysis/listing.h"
#include "analysis/slopes.h"
#include "runtime/extended.h"
#include "runtime/text_file.h"

namespace analysis {
namespace {

// 1/100 in the extended type: with a 64-bit significand, the nearest value, slightly below it.
constexpr rt::Extended kChangeThreshold = 0.01L;

// Whether the rounded smoothed slope changed by more than 0.01 from n_before hundredths to n: by
// the counts where they tell (analysis/estimates.h), else by the exact difference.
bool ChangedMuch(std::int64_t n, std::int64_t n_before) {
  if (const std::optional<bool> changed = estimates::CountsChanged(n, n_before)) return *changed;
  return std::fabs(rt::Sub(rt::FromHundredths(n), rt::FromHundredths(n_before))) > kChangeThreshold;
}

// The smoothed slope of window i, rounded to two decimals, as its whole number of hundredths, by
// the exact arithmetic.
std::int64_t ExactHundredths(const Store& store, std::int32_t i) {
  const double smoothed = rt::ToDouble(
      rt::Add(rt::Add(Slope(store, i - 2, 2), Slope(store, i - 1, 2)), Slope(store, i, 2)));
  return rt::HundredthsOf(smoothed);
}

// Fills the store's scratch in passes of plain arithmetic without branches, which the compiler
// turns into vector instructions; the windows are then walked in order for what needs the order.
void EstimateWindows(Store& store) {
  const std::int32_t windows = store.NbPoints - 3;
  double* const steps = store.scratch.step_slopes.data();
  double* const hundredths = store.scratch.window_hundredths.data();
  estimates::StepSlopes(store.TabX.data(), store.TabY.data(), store.NbPoints - 1, steps);
  for (std::int32_t i = 4; i <= windows; ++i) {
    hundredths[i] = estimates::WindowHundredths(steps[i - 3], steps[i - 2], steps[i - 1]);
  }
}

}  // namespace

void Traitement(Store& store, const Loader& loader, char decimal_separator, Memo& memo,
                const char* results_path) {
  LoadSeries(store, loader);
  rt::TextFile file;
  file.Rewrite(results_path);

  // The memo gets each line first, so that after a failed write it shows the line that failed.
  const auto emit = [&](std::string_view line) {
    memo.Add(line);
    file.Write(line);
    file.WriteLine();
  };
  const std::int32_t n = store.NbPoints;
  const double* const tx = store.TabX.data();
  const auto x = [&](std::int32_t p) { return tx[p - 1]; };
  PointLine point(decimal_separator);

  std::int64_t previous_hundredths = 0;  // the rounded smoothed slope of window i - 1, as n
  std::int32_t last_listed = 0;

  memo.Clear();
  emit(kListingHeader);
  emit(point.IntegerLabelled(1, x(1)));
  EstimateWindows(store);
  const double* const step_slopes = store.scratch.step_slopes.data();
  const double* const window_hundredths = store.scratch.window_hundredths.data();
  for (std::int32_t i = 1; i <= n - 3; ++i) {
    // The exact slope of a step without an estimate, for the error it may raise.
    if (!estimates::Decides(step_slopes[i - 1])) [[unlikely]]
      Slope(store, i, 2);
    // The first sum is formed in window 4, once the +infinity of the step from point 1 to point 2
    // (both data sets start with two zeros) has left the three summed slopes.
    if (i > 3) {
      const double estimate = window_hundredths[i];
      const std::int64_t hundredths = estimates::Decides(estimate)
                                          ? static_cast<std::int64_t>(estimate)
                                          : ExactHundredths(store, i);
      if (i > last_listed + kSpacing && ChangedMuch(hundredths, previous_hundredths)) {
        emit(point.IntegerLabelled(i - 2, x(i - 2)));
        last_listed = i;
      }
      previous_hundredths = hundredths;
    }
  }
  emit(point.IntegerLabelled(n, x(n)));
  file.Close();
}

}  // namespace analysis
