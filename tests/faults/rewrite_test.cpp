// What the results file holds after a run of "Traitement", however the run ends: this run's
// listing or a leading part of it, never anything of an earlier run.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runtime/text_file.h"
#include "tests/faults/kill_switch.h"
#include "tests/faults/runs.h"
#include "tests/support/file_bytes.h"
#include "tests/support/listings.h"
#include "tests/support/temp_dir.h"

namespace faults {
namespace {

// The listing of a loader, from an undisturbed run.
std::string ListingOf(const analysis::Loader& loader) {
  support::TempDir dir;
  auto store = std::make_unique<analysis::Store>();
  const Outcome run = RunTraitement(*store, loader, {}, dir.File(analysis::kResultsFile));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.file, listings::FileText(run.memo));
  return listings::FileText(run.memo);
}

struct KillCase {
  const char* name;
  int data_set;          // the item of the radio group
  int earlier_data_set;  // whose listing is in the file before the run
};

TEST(Rewrite, AKillAtAnyWriteLeavesALeadingPartOfTheNewListing) {
  const std::string listings[] = {ListingOf(analysis::DataSetLoader(0)),
                                  ListingOf(analysis::DataSetLoader(1))};
  ASSERT_EQ(listings[0].size(), 101u);
  const KillCase cases[] = {
      {"Jeu1 over the longer Jeu2 listing", 0, 1},
      {"Jeu2 over the Jeu1 listing", 1, 0},
  };
  for (const KillCase& c : cases) {
    const std::string& listing = listings[c.data_set];
    const std::vector<std::size_t> ends = listings::WriteEnds(listing, rt::TextFile::kBufferSize);
    const std::size_t writes = ends.size();
    support::TempDir dir;
    // k = 0 kills the run right after the file is emptied, k = writes after its last write,
    // before the file is closed; one more lets the run end on its own.
    for (std::size_t k = 0; k <= writes + 1; ++k) {
      SCOPED_TRACE(std::string(c.name) + ", killed after write " + std::to_string(k));
      support::WriteBytes(dir.File(analysis::kResultsFile), listings[c.earlier_data_set]);
      const KilledRun end = RunTraitementKilledAfterWrite(static_cast<int>(k), c.data_set);
      EXPECT_EQ(end, k <= writes ? KilledRun::kKilled : KilledRun::kEnded);
      const std::size_t reached = k == 0 ? 0 : ends[std::min(k, writes) - 1];
      EXPECT_EQ(RegularFileText(dir.File(analysis::kResultsFile)), listing.substr(0, reached));
    }
  }
}

// Three runs in a row, the second shorter than the first and the third longer: each leaves exactly
// its own listing.
TEST(Rewrite, EachRunLeavesExactlyItsOwnListing) {
  support::TempDir dir;
  auto store = std::make_unique<analysis::Store>();
  const analysis::Loader runs[] = {analysis::DataSetLoader(0), fixtures::SeriesOf({0, 2, 4}),
                                   analysis::DataSetLoader(1)};
  std::size_t previous_size = 0;
  for (std::size_t i = 0; i < std::size(runs); ++i) {
    SCOPED_TRACE("run " + std::to_string(i + 1));
    const Outcome run = RunTraitement(*store, runs[i], {}, dir.File(analysis::kResultsFile));
    EXPECT_EQ(run.error, "");
    ASSERT_TRUE(run.file.has_value());
    EXPECT_EQ(*run.file, listings::FileText(run.memo));
    if (i == 1) {
      EXPECT_LT(run.file->size(), previous_size);
    } else if (i == 2) {
      EXPECT_GT(run.file->size(), previous_size);
    }
    previous_size = run.file->size();
  }
}

}  // namespace
}  // namespace faults
