// The commands decide most steps from double-precision estimates and fall back to the exact
// arithmetic only where an estimate's margin is too thin. Whether they fell back everywhere they
// had to shows only as a different listing or error on some series, so both commands run here on
// many random series against the exact reference, each kind of series aimed at an edge of the
// estimates (series.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "tests/analysis/differential.h"
#include "tests/analysis/fixtures.h"
#include "tests/analysis/series.h"
#include "tests/support/temp_dir.h"

namespace {

using differential::kCommands;
using series::Kind;

// Per kind: most series short, every kLongEvery-th one up to kLongest points, where the spacing
// of listed points and the data-set-like changes every few hundred points come into play.
constexpr int kSeriesPerKind = 300;
constexpr int kLongEvery = 17;
constexpr int kShortest = 120;
constexpr int kLongest = 3000;
constexpr std::uint64_t kSeed = 20261211;
// Mismatches reported in full per kind and command; the others are only counted.
constexpr int kReported = 3;

class FastPathTest : public ::testing::TestWithParam<Kind> {};

TEST_P(FastPathTest, BothCommandsAgreeWithTheExactReference) {
  const Kind& kind = GetParam();
  // The command writes its results file in here.
  const support::TempDir dir;
  // Each side keeps its store from series to series, as the program does. Neither command reads
  // past the series, and both sides load the same series in the same order, so what earlier
  // series left in the stores cannot tell them apart.
  const auto fast = fixtures::NewStore();
  const auto exact = fixtures::NewStore();
  // Each kind draws from a seed of its own, so that its series stay the same when kinds are
  // added.
  const auto kinds = series::Kinds();
  const auto place =
      std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.name == kind.name; });
  series::Draw draw(kSeed + static_cast<std::uint64_t>(place - kinds.begin()));
  int mismatches[std::size(kCommands)] = {};

  for (int series = 0; series < kSeriesPerKind; ++series) {
    const int n = draw.Whole(1, series % kLongEvery == 0 ? kLongest : kShortest);
    const series::Values values = kind.make(draw, n);
    const analysis::Loader loader = differential::LoaderOf(values);
    for (std::size_t c = 0; c < std::size(kCommands); ++c) {
      const differential::Outcome got = differential::Observe(kCommands[c].fast, *fast, loader);
      const differential::Outcome expected =
          differential::Observe(kCommands[c].exact, *exact, loader);
      const std::string difference = differential::FirstDifference(got, expected);
      if (!difference.empty() && ++mismatches[c] <= kReported) {
        ADD_FAILURE() << kCommands[c].name << " on " << kind.name << " series " << series << " of "
                      << n << " points: " << difference;
      }
    }
  }
  for (std::size_t c = 0; c < std::size(kCommands); ++c) {
    if (mismatches[c] > kReported) {
      ADD_FAILURE() << "and " << mismatches[c] - kReported << " more " << kind.name
                    << " series where " << kCommands[c].name << " differs";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RandomSeries, FastPathTest,
                         ::testing::ValuesIn(series::Kinds().begin(), series::Kinds().end()),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return std::string(info.param.name);
                         });
}  // namespace
