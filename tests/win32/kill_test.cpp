// The results file on Windows holds a leading part of this run's listing, and nothing of an
// earlier one, whenever the program is ended: "Traitement" is killed right after each of its
// writes in turn, Jeu1 over the longer Jeu2 listing and Jeu2 over Jeu1.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "analysis/commands.h"
#include "analysis/load_series.h"
#include "fixtures.h"
#include "kill_switch.h"
#include "listings.h"
#include "runtime/text_file.h"
#include "temp_dir.h"

namespace win32_faults {
namespace {

std::string ListingBytes(int item_index) {
  auto store = fixtures::NewStore();
  fixtures::FakeMemo memo;
  const support::TempDir scratch;
  analysis::Traitement(*store, analysis::DataSetLoader(item_index), '.', memo);
  return listings::FileText(memo.lines);
}

std::string Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ResultsFileKill, AKillAfterAnyWriteLeavesALeadingPartOfTheNewListing) {
  const struct {
    const char* name;
    int item_index;
    int old_item_index;
  } rows[] = {{"Jeu1 over Jeu2", 0, 1}, {"Jeu2 over Jeu1", 1, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string listing = ListingBytes(row.item_index);
    const std::string old_listing = ListingBytes(row.old_item_index);
    const int writes = static_cast<int>((listing.size() + rt::TextFile::kBufferSize - 1) /
                                        rt::TextFile::kBufferSize);
    const support::TempDir dir;
    for (int k = 1; k <= writes + 1; ++k) {
      SCOPED_TRACE(k);
      { std::ofstream(analysis::kResultsFile, std::ios::binary) << old_listing; }
      const int code = RunTraitementKilledAfterWrite(k, row.item_index);
      const std::string file = Read(analysis::kResultsFile);
      if (k <= writes) {
        EXPECT_EQ(code, kKilledCode);
        EXPECT_EQ(file, listing.substr(0, file.size()));
        EXPECT_GE(file.size(), std::min(listing.size(), k * rt::TextFile::kBufferSize));
      } else {
        EXPECT_EQ(code, 0);
        EXPECT_EQ(file, listing);
      }
    }
  }
}

}  // namespace
}  // namespace win32_faults
