// Floating-point faults through "Traitement" on Windows, in an empty folder and after the Jeu2
// listing: the command stops with its text, the text box keeps the lines so far, the file holds a
// leading part of them and nothing older, and the file is released.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "analysis/commands.h"
#include "fault_support.h"
#include "fixtures.h"
#include "listings.h"
#include "runtime/errors.h"
#include "temp_dir.h"

namespace win32_faults {
namespace {

constexpr const char* kInvalid = "Opération en virgule flottante incorrecte";
constexpr const char* kOverflow = "Débordement en virgule flottante";
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

// Steps alternating 1 and 2 list every 6th point, so far more than one write buffer of lines
// goes out before points 2990 and 2991, which are equal.
constexpr int kLongSeries = 3000;
constexpr int kLongStop = 2990;

std::vector<double> LongZigzagStoppedLate() {
  std::vector<double> x{0};
  for (int p = 2; p <= kLongSeries; ++p) x.push_back(x.back() + (p % 2 == 0 ? 1 : 2));
  x[kLongStop] = x[kLongStop - 1];
  return x;
}

std::vector<std::string> LongZigzagLines() {
  const std::vector<double> x = LongZigzagStoppedLate();
  std::vector<std::string> lines = {"Point\tX", " 1\t0"};
  for (int p = 4; p + 2 < kLongStop; p += 6) {
    lines.push_back(" " + std::to_string(p) + "\t" + std::to_string(static_cast<int>(x[p - 1])));
  }
  return lines;
}

std::string Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FloatFaults, TraitementLeavesALeadingPartOfItsLines) {
  const struct {
    const char* name;
    std::vector<double> series;
    const char* error;
    std::vector<std::string> memo;
  } cases[] = {
      {"equal points 4 and 5", {0, 1, 2, 3, 3, 4, 5, 6, 7, 8}, kInvalid, {"Point\tX", " 1\t0"}},
      {"a step of the smallest double, after point 7",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, kTiny, 1, 2, 3},
       kOverflow,
       {"Point\tX", " 1\t0", " 7\t6"}},
      {"equal points 2990 and 2991, after more than a buffer of lines", LongZigzagStoppedLate(),
       kInvalid, LongZigzagLines()},
  };
  ASSERT_GT(listings::FileText(cases[2].memo).size(), 4096u);
  for (const auto& c : cases) {
    for (const bool after_jeu2 : {false, true}) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(after_jeu2 ? "after the Jeu2 listing" : "afresh");
      const support::TempDir dir;
      auto store = fixtures::NewStore();
      if (after_jeu2) {
        fixtures::FakeMemo jeu2;
        analysis::Traitement(*store, analysis::DataSetLoader(1), '.', jeu2);
        ASSERT_EQ(Read(analysis::kResultsFile), listings::FileText(jeu2.lines));
      }
      fixtures::FakeMemo memo({"earlier"});
      std::string error;
      try {
        analysis::Traitement(*store, fixtures::SeriesOf(c.series), '.', memo);
      } catch (const rt::Error& e) {
        error = e.text();
      }
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(memo.lines, c.memo);
      const std::string file = Read(analysis::kResultsFile);
      EXPECT_EQ(file, listings::FileText(c.memo).substr(0, file.size()));
      EXPECT_TRUE(Released(analysis::kResultsFile));

      fixtures::FakeMemo next;
      analysis::Traitement(*store, analysis::DataSetLoader(0), '.', next);
      EXPECT_EQ(next.lines, listings::Lines(listings::kJeu1Traitement));
      EXPECT_EQ(Read(analysis::kResultsFile),
                listings::FileText(listings::Lines(listings::kJeu1Traitement)));
    }
  }
}

}  // namespace
}  // namespace win32_faults
