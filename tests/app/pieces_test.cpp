#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <vector>

#include "app/decimal_separator.h"
#include "app/memo_adapter.h"

namespace {

TEST(DecimalSeparatorOf, IsTheLocalesSymbolWhenItIsOneAsciiCharacter) {
  struct Row {
    QLocale locale;
    char separator;
  };
  const Row rows[] = {
      {QLocale::c(), '.'},
      {QLocale(QLocale::English, QLocale::UnitedStates), '.'},
      {QLocale(QLocale::French, QLocale::France), ','},
      {QLocale(QLocale::German, QLocale::Germany), ','},
      {QLocale(QLocale::Arabic, QLocale::Egypt), '.'},  // U+066B
  };
  for (const Row& row : rows) {
    EXPECT_EQ(app::DecimalSeparatorOf(row.locale), row.separator)
        << row.locale.name().toStdString();
  }
}

// One command's calls on the adapter, from the text box's text before to its text after.
struct MemoScript {
  const char* name;
  const char* before;
  std::vector<const char*> calls;  // nullptr clears, any other text adds that line
  const char* after;
};

const MemoScript kMemoScripts[] = {
    {"LinesOnAnEmptyBox", "", {"a", "b"}, "a\nb"},
    {"ClearThenLines", "tapé\nlà", {nullptr, "a", "b"}, "a\nb"},
    {"LinesBelowTheText", "tapé", {"Pas de segments ..."}, "tapé\nPas de segments ..."},
    {"ClearAlone", "tapé", {nullptr}, ""},
    {"OnlyTheLastClearCounts", "tapé", {"x", nullptr, "a", nullptr, "b"}, "b"},
    {"NothingKeepsTheText", "tapé", {}, "tapé"},
    {"EmptyLinesAreLines", "", {nullptr, "", "a", ""}, "\na\n"},
    {"AccentsFromUtf8",
     "",
     {nullptr, "Impossible de trouver des points alignés"},
     "Impossible de trouver des points alignés"},
};

void PrintTo(const MemoScript& script, std::ostream* out) { *out << script.name; }

class MemoAdapterTest : public ::testing::TestWithParam<MemoScript> {};

TEST_P(MemoAdapterTest, HandsTheLinesOverAtOnce) {
  const MemoScript& script = GetParam();
  QPlainTextEdit text_box;
  text_box.setPlainText(QString::fromUtf8(script.before));
  app::MemoAdapter memo(text_box);
  for (const char* call : script.calls) {
    if (call == nullptr) {
      memo.Clear();
    } else {
      memo.Add(call);
    }
  }
  EXPECT_EQ(text_box.toPlainText(), QString::fromUtf8(script.before)) << "changed before Flush";
  memo.Flush();
  EXPECT_EQ(text_box.toPlainText(), QString::fromUtf8(script.after));
  // A second flush with nothing new changes nothing.
  memo.Flush();
  EXPECT_EQ(text_box.toPlainText(), QString::fromUtf8(script.after));
}

INSTANTIATE_TEST_SUITE_P(Scripts, MemoAdapterTest, ::testing::ValuesIn(kMemoScripts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
