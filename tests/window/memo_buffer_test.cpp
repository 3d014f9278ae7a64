#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "window/memo_buffer.h"

namespace {

// A text box that notes what it is told.
class NotingMemo final : public window::MemoBuffer {
 public:
  using MemoBuffer::MemoBuffer;
  std::vector<std::string> told;

 private:
  void ReplaceText(std::string_view text) override {
    told.push_back("replace:" + std::string(text));
  }
  void AppendLines(std::string_view text) override {
    told.push_back("append:" + std::string(text));
  }
};

// One command's calls on the buffer, and what the text box is told at the flush.
struct MemoScript {
  const char* name;
  std::vector<const char*> calls;  // nullptr clears, any other text adds that line
  std::vector<std::string> told;   // with '\n' between lines
};

const MemoScript kMemoScripts[] = {
    {"ClearThenLines", {nullptr, "a", "b"}, {"replace:a\nb"}},
    {"LinesWithoutClearAreAppended", {"Pas de segments ..."}, {"append:Pas de segments ..."}},
    {"SeveralLinesAppendedAtOnce", {"a", "b", "c"}, {"append:a\nb\nc"}},
    {"ClearAloneEmptiesTheBox", {nullptr}, {"replace:"}},
    {"OnlyTheLastClearCounts", {"x", nullptr, "a", nullptr, "b"}, {"replace:b"}},
    {"NothingTellsNothing", {}, {}},
    {"EmptyLinesAreLines", {nullptr, "", "a", ""}, {"replace:\na\n"}},
    {"OneEmptyLineIsAppended", {""}, {"append:"}},
    {"Utf8PassesUnchanged",
     {nullptr, "Impossible de trouver des points alignés"},
     {"replace:Impossible de trouver des points alignés"}},
};

void PrintTo(const MemoScript& script, std::ostream* out) { *out << script.name; }

class MemoBufferTest : public ::testing::TestWithParam<MemoScript> {};

TEST_P(MemoBufferTest, TellsTheTextBoxOnceAtTheFlush) {
  const MemoScript& script = GetParam();
  for (const char* separator : {"\n", "\r\n"}) {
    SCOPED_TRACE(separator[0] == '\r' ? "CR LF" : "LF");
    NotingMemo memo(separator);
    for (const char* call : script.calls) {
      if (call == nullptr) {
        memo.Clear();
      } else {
        memo.Add(call);
      }
    }
    EXPECT_TRUE(memo.told.empty()) << "told before the flush";
    memo.Flush();
    std::vector<std::string> expected = script.told;
    for (std::string& told : expected) {
      for (std::size_t at = told.find('\n'); at != std::string::npos;
           at = told.find('\n', at + std::string_view(separator).size())) {
        told.replace(at, 1, separator);
      }
    }
    EXPECT_EQ(memo.told, expected);
    // A second flush with nothing new tells nothing more.
    memo.Flush();
    EXPECT_EQ(memo.told, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, MemoBufferTest, ::testing::ValuesIn(kMemoScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// A second command starts afresh: nothing of the first is handed over again.
TEST(MemoBuffer, EachFlushHandsOverOnlyWhatCameSince) {
  NotingMemo memo("\r\n");
  memo.Clear();
  memo.Add("Point\tX");
  memo.Add(" 1\t0");
  memo.Flush();
  memo.Add("Pas de segments ...");
  memo.Flush();
  EXPECT_EQ(memo.told,
            (std::vector<std::string>{"replace:Point\tX\r\n 1\t0", "append:Pas de segments ..."}));
}

}  // namespace
