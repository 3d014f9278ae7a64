#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "analysis/commands.h"
#include "analysis/load_series.h"
#include "analysis/store.h"
#include "bench/cases.h"
#include "bench/disk.h"
#include "bench/lines_memo.h"
#include "runtime/number_text.h"
#include "runtime/text_file.h"
#include "tests/reference/exact_reference.h"
#include "tests/support/file_bytes.h"
#include "tests/support/listings.h"
#include "tests/support/temp_dir.h"

namespace bench {
namespace {

constexpr char kSeparator = '.';

struct DataSet {
  const char* name;
  std::int32_t item_index;
  std::int32_t count;
};

constexpr DataSet kJeu1{"Jeu1", 0, 27686};
constexpr DataSet kJeu2{"Jeu2", 1, 13127};

using listings::Listing;

void Check(const std::string& what, const LinesMemo& memo, const Listing& expected) {
  if (memo.size() != expected.lines) {
    Fail(what + ": " + std::to_string(memo.size()) + " lines instead of " +
         std::to_string(expected.lines));
  }
  std::size_t i = 0;
  for (std::string_view line : expected.head) {
    if (memo.line(i) != line) Fail(what + ": line " + std::to_string(i + 1) + " differs");
    ++i;
  }
  i = memo.size() - expected.tail.size();
  for (std::string_view line : expected.tail) {
    if (memo.line(i) != line) Fail(what + ": line " + std::to_string(i + 1) + " differs");
    ++i;
  }
}

// The results file holds the memo's lines, each ended by CR LF.
void CheckFile(const std::string& what, const std::string& path, const LinesMemo& memo) {
  std::string expected;
  for (std::size_t i = 0; i < memo.size(); ++i) {
    expected += memo.line(i);
    expected += "\r\n";
  }
  if (support::ReadBytes(path) != expected) Fail(what + ": the results file differs from the memo");
}

void LoadSeriesCase(benchmark::State& state, DataSet set) {
  const auto store = std::make_unique<analysis::Store>();
  analysis::LoadSeries(*store, set.item_index);
  if (store->NbPoints != set.count) Fail(std::string("LoadSeries: wrong count for ") + set.name);
  for (auto _ : state) {
    analysis::LoadSeries(*store, set.item_index);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * set.count);
}

// Times run, which writes the results file at path, leaving the disk out: the fast command and
// its exact reference go through this one loop, so that their ratio compares like with like.
template <typename Run>
void TimeRunsWritingFile(benchmark::State& state, const std::string& path, DataSet set,
                         const Run& run) {
  for (auto _ : state) {
    run();
    state.PauseTiming();
    WaitForDisk(path);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * set.count);
}

void TraitementCase(benchmark::State& state, DataSet set, const Listing& expected,
                    std::size_t file_bytes) {
  const support::TempDir dir = MemoryTempDir(support::TempDir::Mode::kStayOut);
  const std::string path = dir.File(analysis::kResultsFile);
  const auto store = std::make_unique<analysis::Store>();
  LinesMemo memo;
  const std::string what = std::string("Traitement/") + set.name;

  analysis::Traitement(*store, analysis::DataSetLoader(set.item_index), kSeparator, memo,
                       path.c_str());
  Check(what, memo, expected);
  CheckFile(what, path, memo);
  if (file_bytes != 0 && support::ReadBytes(path).size() != file_bytes) {
    Fail(what + ": the results file is not " + std::to_string(file_bytes) + " bytes long");
  }

  TimeRunsWritingFile(state, path, set, [&] {
    analysis::Traitement(*store, analysis::DataSetLoader(set.item_index), kSeparator, memo,
                         path.c_str());
  });
}

void Traitement2Case(benchmark::State& state, DataSet set, const Listing& expected) {
  const auto store = std::make_unique<analysis::Store>();
  LinesMemo memo;
  CountingMessageBox message_box;
  const std::string what = std::string("Traitement2/") + set.name;

  analysis::Traitement2(*store, analysis::DataSetLoader(set.item_index), kSeparator, memo,
                        message_box);
  Check(what, memo, expected);
  if (message_box.shown() != 0) Fail(what + ": a message was shown");

  for (auto _ : state) {
    analysis::Traitement2(*store, analysis::DataSetLoader(set.item_index), kSeparator, memo,
                          message_box);
  }
  state.SetItemsProcessed(state.iterations() * set.count);
}

// The exact reference of each command (tests/reference/exact_reference.h), the slow form that
// takes every step in the exact arithmetic: what the estimates of the commands save is measured
// against it in the same run. The reference of "Traitement" writes the memo only; here its lines
// also go to the results file, opened before the first and closed after the last, so that both
// sides do the same file work.
class FileMemo final : public analysis::Memo {
 public:
  FileMemo(LinesMemo& memo, rt::TextFile& file) : memo_(memo), file_(file) {}
  void Clear() override { memo_.Clear(); }
  void Add(std::string_view line) override {
    memo_.Add(line);
    file_.Write(line);
    file_.WriteLine();
  }

 private:
  LinesMemo& memo_;
  rt::TextFile& file_;
};

void ExactTraitementCase(benchmark::State& state, DataSet set, const Listing& expected) {
  const support::TempDir dir = MemoryTempDir(support::TempDir::Mode::kStayOut);
  const std::string path = dir.File(analysis::kResultsFile);
  const auto store = std::make_unique<analysis::Store>();
  LinesMemo memo;
  const auto run = [&] {
    rt::TextFile file;
    file.Rewrite(path.c_str());
    FileMemo both(memo, file);
    exact_reference::Traitement(*store, analysis::DataSetLoader(set.item_index), kSeparator, both);
    file.Close();
  };
  run();
  const std::string what = std::string("ExactTraitement/") + set.name;
  Check(what, memo, expected);
  CheckFile(what, path, memo);
  TimeRunsWritingFile(state, path, set, run);
}

void ExactTraitement2Case(benchmark::State& state, DataSet set, const Listing& expected) {
  const auto store = std::make_unique<analysis::Store>();
  LinesMemo memo;
  CountingMessageBox message_box;
  exact_reference::Traitement2(*store, analysis::DataSetLoader(set.item_index), kSeparator, memo,
                               message_box);
  Check(std::string("ExactTraitement2/") + set.name, memo, expected);
  for (auto _ : state) {
    exact_reference::Traitement2(*store, analysis::DataSetLoader(set.item_index), kSeparator, memo,
                                 message_box);
  }
  state.SetItemsProcessed(state.iterations() * set.count);
}

// What LoadSeries is held to: the same number of doubles, values and ranks, copied plainly.
void CopySeriesCase(benchmark::State& state, DataSet set) {
  const auto source = std::make_unique<analysis::Store>();
  const auto store = std::make_unique<analysis::Store>();
  analysis::LoadSeries(*source, set.item_index);
  for (auto _ : state) {
    std::copy_n(source->TabX.begin() + 1, set.count, store->TabX.begin() + 1);
    std::copy_n(source->TabY.begin(), set.count, store->TabY.begin());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * set.count);
}

// Values like those the listings print: mostly three-decimal values, some whole numbers (the
// labels), and a few that need all 15 digits or more. 32 of them, so that the index wraps with a
// mask.
constexpr std::array<double, 32> kNumberMix{-1511.223,
                                            -2634.34,
                                            768.748,
                                            -12552.817,
                                            -7864.767,
                                            -0.527,
                                            -2.11,
                                            -3.692,
                                            -5.274,
                                            404.46,
                                            405.771,
                                            406.864,
                                            -174.268,
                                            2728.784,
                                            -272.328,
                                            -368.48,
                                            0.294,
                                            -2631.693,
                                            12.5,
                                            -12554.861,
                                            1,
                                            4,
                                            10,
                                            1777,
                                            4110,
                                            13127,
                                            13342,
                                            27686,
                                            2.0 / 3,
                                            1.0 / 3,
                                            -3.795066413662239,
                                            -0.4892367906066537};

// One value per iteration, so that the time shown is the time per value.
void NumberTextCase(benchmark::State& state) {
  char buffer[rt::kNumberTextMax];
  std::size_t i = 0;
  for (auto _ : state) {
    char* end = rt::NumberText(kNumberMix[i], kSeparator, buffer);
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
    i = (i + 1) % kNumberMix.size();
  }
  state.SetItemsProcessed(state.iterations());
}

// What NumberText is held to: the C library's general format with 15 digits, on the same values.
void SnprintfCase(benchmark::State& state) {
  char buffer[rt::kNumberTextMax + 8];
  std::size_t i = 0;
  for (auto _ : state) {
    const int length = std::snprintf(buffer, sizeof buffer, "%.15G", kNumberMix[i]);
    benchmark::DoNotOptimize(length);
    benchmark::ClobberMemory();
    i = (i + 1) % kNumberMix.size();
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

void RegisterCoreCases() {
  // Each data set: its listings, and the size of its results file where the case checks it.
  const struct {
    DataSet set;
    Listing traitement;
    std::size_t file_bytes;
    Listing traitement2;
  } kCases[] = {
      {kJeu1, listings::kJeu1Traitement, 101, listings::kJeu1Traitement2},
      {kJeu2, listings::kJeu2Traitement, 0, listings::kJeu2Traitement2},
  };
  for (const auto& c : kCases) {
    const auto name = [&](const char* what) { return std::string(what) + "/" + c.set.name; };
    benchmark::RegisterBenchmark(name("LoadSeries").c_str(), LoadSeriesCase, c.set);
    benchmark::RegisterBenchmark(name("Traitement").c_str(), TraitementCase, c.set, c.traitement,
                                 c.file_bytes);
    benchmark::RegisterBenchmark(name("ExactTraitement").c_str(), ExactTraitementCase, c.set,
                                 c.traitement);
    benchmark::RegisterBenchmark(name("Traitement2").c_str(), Traitement2Case, c.set,
                                 c.traitement2);
    benchmark::RegisterBenchmark(name("ExactTraitement2").c_str(), ExactTraitement2Case, c.set,
                                 c.traitement2);
  }
  benchmark::RegisterBenchmark("CopySeries/Jeu1", CopySeriesCase, kJeu1);
  benchmark::RegisterBenchmark("NumberText", NumberTextCase);
  benchmark::RegisterBenchmark("Snprintf", SnprintfCase);
}

}  // namespace bench
