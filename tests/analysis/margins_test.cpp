// The margins of the estimates (analysis/estimates.h) against near ties: series on which an
// estimate lies on the wrong side of its decision, farther from it than a fifth of the bound its
// margin is derived from. With the margins as derived the commands take the exact road there and
// list what the exact reference lists; a margin shrunk to a fifth of its bound (or less) lets the
// estimate decide, and the listing differs.

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <ostream>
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

// A kind of near tie: how its series are found, the command they trap, and the fewest lines of
// the exact listing.
struct Trap {
  const char* name;
  std::optional<std::vector<double>> (*find)(std::uint64_t seed, double share);
  int command;
  std::size_t fewest_lines;
};

void PrintTo(const Trap& trap, std::ostream* out) { *out << trap.name; }

const Trap kTraps[] = {
    // The header and the lines of points 1 and N: the trap lists nothing when rounded exactly.
    {"TraitementRoundsTheWindowsNextToAHalfHundredthExactly", near_ties::HundredthsTrap, 0, 3},
    {"Traitement2TellsAChangeNextToATenthExactly", near_ties::ChangeTrap, 1, 5},
};

class Margins : public ::testing::TestWithParam<Trap> {};

TEST_P(Margins, TheCommandTakesTheExactRoadAtTheTie) {
  if (!analysis::estimates::kAvailable) GTEST_SKIP() << kNoEstimates;
  if (kExactInDoubles) GTEST_SKIP() << kNoTies;
  const Trap& trap = GetParam();
  for (int seed = 1; seed <= kSeeds; ++seed) {
    SCOPED_TRACE(seed);
    const auto values = trap.find(static_cast<std::uint64_t>(seed), kShare);
    EXPECT_TRUE(values.has_value()) << "no near tie found";
    if (values) {
      ExpectTheExactListing(differential::kCommands[trap.command], *values, trap.fewest_lines);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(NearTies, Margins, ::testing::ValuesIn(kTraps),
                         [](const ::testing::TestParamInfo<Trap>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
