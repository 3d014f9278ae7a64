/*
 * Runs the Traitement command on the built-in data sets and on small series, and checks the lines
 * it lists. The fixture gives each test a temporary directory, a new store and a fake memo. Run
 * puts a line of its own in the memo, runs the command and checks that the memo and Resultats.txt
 * hold the same lines, so the expected listings show that the command replaces the memo's text.
 * The tests cover the decimal separator, a second run rewriting the file, edge series, and the
 * floating-point error raised by equal neighbours, after which a later run still works.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/commands.h"
#include "runtime/errors.h"
#include "tests/analysis/fixtures.h"
#include "tests/support/listings.h"
#include "tests/support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

const Lines kJeu1Listing = listings::Lines(listings::kJeu1Traitement);

class TraitementTest : public ::testing::Test {
 protected:
  // Runs the command and checks that the memo and the file hold the same lines.
  Lines Run(const analysis::Loader& loader, char separator = '.') {
    // Since this line is gone from every expected listing, a match shows the command cleared the
    // memo first.
    memo_.lines = {"typed by the user"};
    analysis::Traitement(*store_, loader, separator, memo_);
    // The file is split at CRLF line ends so it can be compared line by line with the memo.
    EXPECT_EQ(fixtures::SplitCrLf(dir_.Read("Resultats.txt")), memo_.lines);
    return memo_.lines;
  }

  // Resultats.txt is read from this directory after each run.
  support::TempDir dir_;
  std::unique_ptr<analysis::Store> store_ = fixtures::NewStore();
  fixtures::FakeMemo memo_;
};

TEST_F(TraitementTest, Jeu1ListsFourPointsInA101ByteFile) {
  EXPECT_EQ(Run(analysis::DataSetLoader(0)), kJeu1Listing);
  const std::string file = dir_.Read("Resultats.txt");
  EXPECT_EQ(file, listings::FileText(kJeu1Listing));
  EXPECT_EQ(file.size(), 101u);
}

TEST_F(TraitementTest, Jeu2ListsPointsMostlySixApart) {
  const Lines lines = Run(analysis::DataSetLoader(1));
  ASSERT_EQ(lines.size(), 1759u);
  EXPECT_TRUE(listings::Matches(listings::kJeu2Traitement, lines));
  // The slope changes nearly everywhere, so the spacing alone thins the listing: no two listed
  // points are closer than 6, and most are exactly 6 apart.
  std::size_t six_apart = 0;
  // Starting at i = 3 and stopping before the last line leaves out the gaps to the series' first
  // and last points. std::stoi reads the point number before the tab.
  for (std::size_t i = 3; i + 1 < lines.size(); ++i) {
    const int apart = std::stoi(lines[i]) - std::stoi(lines[i - 1]);
    EXPECT_GE(apart, 6) << lines[i - 1] << " then " << lines[i];
    six_apart += apart == 6 ? 1 : 0;
  }
  // The loop checks lines.size() - 4 gaps, and more than half of them must be exactly 6.
  EXPECT_GT(six_apart, (lines.size() - 4) / 2);
}

TEST_F(TraitementTest, TheDecimalSeparatorIsTheOneGiven) {
  const Lines lines = Run(analysis::DataSetLoader(0), ',');
  // Point numbers and digits are as in the '.' listing; only the separator between integer and
  // fraction changes.
  EXPECT_EQ(lines[2], " 1777\t-1511,223");
  EXPECT_EQ(lines[6], " 27686\t-7864,767");
}

// The long Jeu2 file is written before the Jeu1 run. Getting the same 101 bytes as a second Jeu1
// run shows that no tail of the longer file remains.
TEST_F(TraitementTest, TwoRunsWriteTheSameFileAndTheLongerOneIsTruncated) {
  Run(analysis::DataSetLoader(1));
  Run(analysis::DataSetLoader(0));
  const std::string first = dir_.Read("Resultats.txt");
  Run(analysis::DataSetLoader(0));
  EXPECT_EQ(dir_.Read("Resultats.txt"), first);
  EXPECT_EQ(first.size(), 101u);
}

TEST_F(TraitementTest, SmallSeries) {
  // Its values are 0, 1, 3, 6, ..., 28, so no two steps are equal.
  std::vector<double> triangular = {0};  // steps 1, 2, 3, ...: the slope changes in every window
  for (int k = 1; k < 8; ++k) triangular.push_back(triangular.back() + k);
  std::vector<double> rising;
  for (int k = 0; k < 30; ++k) rising.push_back(2 * k);
  // Steps of 1 up to point 8, then steps of 2.
  const std::vector<double> corner = {0,  1,  2,  3,  4,  5,  6,  7,  9,
                                      11, 13, 15, 17, 19, 21, 23, 25, 27};

  // Each expected listing has the header, the first point, any listed point between, and the last
  // point. With one or two points, or with an even rise, only the ends appear.
  const struct {
    const char* what;
    std::vector<double> points;
    Lines expected;
  } rows[] = {
      {"one point", {0}, {"Point\tX", " 1\t0", " 1\t0"}},
      {"two points", {0, 5}, {"Point\tX", " 1\t0", " 2\t5"}},
      {"fewer than 9 points",
       std::vector<double>(triangular.begin(), triangular.begin() + 8),
       {"Point\tX", " 1\t0", " 8\t28"}},
      {"evenly rising", rising, {"Point\tX", " 1\t0", " 30\t58"}},
      {"a corner at point 8", corner, {"Point\tX", " 1\t0", " 6\t5", " 18\t27"}},
      // Smoothed slopes of -2^56 and then 2^56 in windows 5 and 6: about -7.2e18 and 7.2e18
      // hundredths, whose difference is beyond the 64-bit integers.
      {"counts far apart",
       {0, -1, 0, -0x1p-56, 0x1p-50 - 0x1p-56, -0x1p-56, 0, 0x1p-56, 0x1p-55},
       {"Point\tX", " 1\t0", " 4\t-1.38777878078145E-17", " 9\t2.77555756156289E-17"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Run(fixtures::SeriesOf(row.points)), row.expected);
  }
}

// A repeated value makes a step of no extent, and the command stops with FloatError. The memo
// keeps what was listed before that, as point 6 of the third row shows.
TEST_F(TraitementTest, EqualNeighboursStopTheCommandInTheFirstSumHoldingTheirStep) {
  std::vector<double> late = {0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27};
  for (double v : {29, 31, 33, 35, 37, 39, 39, 41, 43, 45, 47}) late.push_back(v);
  const struct {
    const char* what;
    std::vector<double> points;
    Lines before_the_error;
  } rows[] = {
      {"points 2 and 3, summed from window 4",
       {0, 1, 1, 2, 3, 4, 5, 6, 7, 8},
       {"Point\tX", " 1\t0"}},
      {"points 5 and 6", {0, 1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 10}, {"Point\tX", " 1\t0"}},
      {"points 24 and 25, after a listed point", late, {"Point\tX", " 1\t0", " 6\t5"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    memo_.lines.clear();
    try {
      // Called directly rather than through Run, so no comparison with Resultats.txt is made for a
      // stopped run.
      analysis::Traitement(*store_, fixtures::SeriesOf(row.points), '.', memo_);
      ADD_FAILURE() << "no error";
    } catch (const rt::FloatError& e) {
      EXPECT_EQ(e.text(), "Opération en virgule flottante incorrecte");
    }
    EXPECT_EQ(memo_.lines, row.before_the_error);
  }
  // The next run is not affected.
  EXPECT_EQ(Run(analysis::DataSetLoader(0)), kJeu1Listing);
}

}  // namespace
