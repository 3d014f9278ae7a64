#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/cases.h"

#ifdef REGLIN_BENCH_WINDOW
#include <QApplication>
#endif

int main(int argc, char** argv) {
#ifdef REGLIN_BENCH_WINDOW
  // The window cases draw into memory: no display is needed, and none is disturbed.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
#endif

  // Repetitions by default, since the machine is shared and single runs are noisy: the console
  // shows their medians, a file asked for with --benchmark_out keeps every repetition, which is
  // what bench/run.py decides on. The repetitions of all cases run in a shuffled order, so that a
  // case and the one it is held to meet the same moments of the machine. The command line comes
  // after these defaults, so that its own flags win.
  char repetitions[] = "--benchmark_repetitions=10";
  char aggregates[] = "--benchmark_display_aggregates_only=true";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args{argv[0], repetitions, aggregates, interleaving};
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);

  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  bench::RegisterCoreCases();
#ifdef REGLIN_BENCH_WINDOW
  bench::RegisterWindowCases();
#endif
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
