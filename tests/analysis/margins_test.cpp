// The margins of the estimates (analysis/estimates.h) against near ties: series on which an
// estimate lies on the wrong side of its decision, farther from it than a fifth of the bound its
// margin is derived from. With the margins as derived the commands take the exact road there and
// list what the exact reference lists; a margin shrunk to a fifth of its bound (or less) lets the
// estimate decide, and the listing differs.

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "analysis/estimates.h"
#include "tests/analysis/differential.h"
#include "tests/analysis/fixtures.h"
#include "tests/analysis/near_ties.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr double kShare = 1.0 / 5;
constexpr int kSeeds = 4;
// Where doubles are evaluated in a wider format the commands make no estimate, and the searches,
// which model the estimates in the tests' own double arithmetic, find no near tie.
constexpr const char* kNoEstimates = "no estimates: doubles are evaluated in a wider format here";
// Where the exact road itself computes in doubles (no 64-bit significand, as on aarch64), it and
// the estimates are the same kind of sums and quotients, and the searches find no series on which
// they part by a share of the bound.
constexpr bool kExactInDoubles = LDBL_MANT_DIG != 64;
constexpr const char* kNoTies =
    "no 64-bit significand here: the exact road computes in doubles too";

// Runs the command and its exact reference on the series; they must agree, and the exact
// listing must run to its end with at least the given number of lines.
void ExpectTheExactListing(const differential::CommandPair& command,
                           const std::vector<double>& values, std::size_t fewest_lines) {
  const support::TempDir dir;
  const auto fast = fixtures::NewStore();
  const auto exact = fixtures::NewStore();
  const analysis::Loader loader = differential::LoaderOf(values);
  const differential::Outcome expected = differential::Observe(command.exact, *exact, loader);
  const differential::Outcome got = differential::Observe(command.fast, *fast, loader);
  EXPECT_EQ(differential::FirstDifference(got, expected), "") << command.name;
  EXPECT_FALSE(expected.error.has_value()) << *expected.error;
  EXPECT_GE(expected.lines.size(), fewest_lines);
}

TEST(Margins, TraitementRoundsTheWindowsNextToAHalfHundredthExactly) {
  if (!analysis::estimates::kAvailable) GTEST_SKIP() << kNoEstimates;
  if (kExactInDoubles) GTEST_SKIP() << kNoTies;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    const auto values = near_ties::HundredthsTrap(static_cast<std::uint64_t>(seed), kShare);
    ASSERT_TRUE(values.has_value()) << "no near tie found";
    // The header and the lines of points 1 and N: the trap lists nothing when rounded exactly.
    ExpectTheExactListing(differential::kCommands[0], *values, 3);
  }
}

TEST(Margins, Traitement2TellsAChangeNextToATenthExactly) {
  if (!analysis::estimates::kAvailable) GTEST_SKIP() << kNoEstimates;
  if (kExactInDoubles) GTEST_SKIP() << kNoTies;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    const auto values = near_ties::ChangeTrap(static_cast<std::uint64_t>(seed), kShare);
    ASSERT_TRUE(values.has_value()) << "no near tie found";
    ExpectTheExactListing(differential::kCommands[1], *values, 5);
  }
}

}  // namespace
