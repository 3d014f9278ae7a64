// The road of a click that both windows share: the command of the item's data set, its lines
// handed to the text box at once, the message box and the error box of the toolkit.

#include "window/session.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// What the user sees, in order: the text box's whole text at each flush and each box's text.
struct Screen {
  std::string memo;
  std::vector<std::string> seen;
};

class ScreenMemo final : public window::MemoBuffer {
 public:
  explicit ScreenMemo(Screen& screen) : MemoBuffer("|"), screen_(screen) {}

 private:
  void ReplaceText(std::string_view text) override { screen_.memo = text; }
  void AppendLines(std::string_view text) override {
    screen_.memo += (screen_.memo.empty() ? "" : "|") + std::string(text);
  }
  Screen& screen_;
};

class ScreenBox final : public analysis::MessageBox {
 public:
  ScreenBox(Screen& screen, std::string kind) : screen_(screen), kind_(std::move(kind)) {}
  void Show(std::string_view text) override {
    screen_.seen.push_back(kind_ + " [" + screen_.memo + "] " + std::string(text));
  }

 private:
  Screen& screen_;
  std::string kind_;
};

// Point p at p - 1 for p < 5, then points of equal value: "Traitement" stops in window 4.
void LoadEqualNeighbours(std::int32_t& count, std::span<double> values) {
  count = 10;
  for (std::int32_t k = 1; k <= count; ++k) values[k] = k < 4 ? k : 4;
}

// Values k * k: no thinning step, "Traitement 2" says so.
void LoadSquares(std::int32_t& count, std::span<double> values) {
  count = 20;
  for (std::int32_t k = 1; k <= count; ++k) values[k] = static_cast<double>(k) * k;
}

class SessionTest : public ::testing::Test {
 protected:
  Screen Run(window::Command command, std::int32_t item_index, std::string memo = "avant") {
    Screen screen{std::move(memo), {}};
    ScreenMemo text_box(screen);
    ScreenBox message_box(screen, "message");
    ScreenBox error_box(screen, "error");
    session_.Run(command, item_index, {text_box, message_box, error_box});
    return screen;
  }

  const support::TempDir dir_;
  std::string symbol_ = ",";
  window::Session session_{[this] { return symbol_; }};
};

TEST_F(SessionTest, TheItemIndexChoosesTheDataSetAndTheSymbolTheSeparator) {
  EXPECT_EQ(Run(window::Command::Traitement, 0).memo,
            "Point\tX| 1\t0| 1777\t-1511,223| 4110\t-2634,34| 13342\t768,748| 24489\t-12552,817|"
            " 27686\t-7864,767");
  EXPECT_EQ(dir_.Read("Resultats.txt").size(), 101u);
  symbol_ = ".";
  EXPECT_EQ(Run(window::Command::Traitement2, 1).memo.substr(0, 34),
            "Point\tX| 1\t0| 667\t-174,268| 6807\t2");
  session_.RereadDecimalSeparator();
  EXPECT_EQ(session_.decimal_separator(), '.');
  const Screen jeu2 = Run(window::Command::Traitement2, 1);
  EXPECT_EQ(jeu2.memo.substr(0, 34), "Point\tX| 1\t0| 667\t-174.268| 6807\t2");
  EXPECT_TRUE(jeu2.seen.empty());
  EXPECT_EQ(session_.store().NbPoints2, 6564);
}

TEST_F(SessionTest, AnErrorShowsTheLinesSoFarThenTheErrorBoxWithItsPeriod) {
  session_.SetDataSets([](std::int32_t) { return analysis::Loader(LoadEqualNeighbours); });
  const Screen screen = Run(window::Command::Traitement, 0);
  EXPECT_EQ(screen.memo, "Point\tX| 1\t0");
  EXPECT_EQ(screen.seen, std::vector<std::string>{
                             "error [Point\tX| 1\t0] Opération en virgule flottante incorrecte."});
}

TEST_F(SessionTest, TheMessageBoxComesBeforeTheLineBelowTheText) {
  session_.SetDataSets([](std::int32_t) { return analysis::Loader(LoadSquares); });
  const Screen screen = Run(window::Command::Traitement2, 1);
  EXPECT_EQ(screen.seen,
            std::vector<std::string>{"message [avant] Impossible de trouver des points alignés"});
  EXPECT_EQ(screen.memo, "avant|Pas de segments ...");
}

}  // namespace
