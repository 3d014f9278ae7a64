#include "bench/targets.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace bench {
namespace {

// Each case is held to a multiple of another case of the same run, which a busy or slow machine
// slows down alike: the commands to their exact reference (the slow form that takes every step
// in the exact arithmetic, with the same file work), the load to a plain copy of as many values
// and ranks, the number text to the C library's general format, the window to the bare text box
// (timed in the window's case, alternately with it, and given as its counter).
struct Target {
  const char* name;
  const char* reference;
  double ratio;
};

constexpr Target kTargets[] = {
    {"LoadSeries/Jeu1", "CopySeries/Jeu1", 1.5},
    {"Traitement/Jeu1", "ExactTraitement/Jeu1", 0.3},
    {"Traitement/Jeu2", "ExactTraitement/Jeu2", 0.5},
    {"Traitement2/Jeu1", "ExactTraitement2/Jeu1", 0.5},
    {"Traitement2/Jeu2", "ExactTraitement2/Jeu2", 0.5},
    {"NumberText", "Snprintf", 0.5},
    {"WindowTraitement/Jeu2", "MemoSetPlainText/Jeu2", 1.3},
};

std::string Duration(double ns) {
  char text[32];
  if (ns < 1e3) {
    std::snprintf(text, sizeof text, "%.1f ns", ns);
  } else if (ns < 1e6) {
    std::snprintf(text, sizeof text, "%.1f us", ns / 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.2f ms", ns / 1e6);
  }
  return text;
}

double ToNanoseconds(const benchmark::BenchmarkReporter::Run& run) {
  return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
}

}  // namespace

bool TargetReporter::ReportContext(const Context& context) {
  inner_->SetOutputStream(&GetOutputStream());
  inner_->SetErrorStream(&GetErrorStream());
  return inner_->ReportContext(context);
}

void TargetReporter::ReportRuns(const std::vector<Run>& runs) {
  inner_->ReportRuns(runs);
  for (const Run& run : runs) {
    // The case's own time, and the counters that time a reference (in ns per iteration) as
    // figures of their own.
    std::vector<std::pair<std::string, double>> values{
        {run.run_name.function_name, run.error_occurred ? 0 : ToNanoseconds(run)}};
    for (const auto& [name, counter] : run.counters) {
      const bool reference = std::any_of(std::begin(kTargets), std::end(kTargets),
                                         [&](const Target& t) { return name == t.reference; });
      if (reference) values.emplace_back(name, counter.value);
    }
    for (const auto& [name, ns] : values) {
      Figure& figure = figures_[name];
      if (run.error_occurred) {
        figure.failed = true;
      } else if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") {
          figure.median_ns = ns;
          figure.from_median = true;
          figure.repetitions = static_cast<int>(run.repetitions);
        }
      } else if (!figure.from_median) {
        figure.sum_ns += ns;
        ++figure.repetitions;
      }
    }
  }
}

void TargetReporter::Finalize() {
  inner_->Finalize();
  PrintTable(table_to_stderr_ ? GetErrorStream() : GetOutputStream());
}

double TargetReporter::Nanoseconds(const std::string& name) const {
  const auto found = figures_.find(name);
  if (found == figures_.end() || found->second.failed || found->second.repetitions == 0) return -1;
  const Figure& figure = found->second;
  return figure.from_median ? figure.median_ns : figure.sum_ns / figure.repetitions;
}

void TargetReporter::PrintTable(std::ostream& out) const {
  int repetitions = 0;
  bool medians = false;
  for (const auto& [name, figure] : figures_) {
    repetitions = std::max(repetitions, figure.repetitions);
    medians = medians || figure.from_median;
  }
  char line[160];
  out << "\nTargets (real time per iteration, "
      << (medians ? "median of " + std::to_string(repetitions) + " repetitions"
                  : std::string("a single repetition: pass --benchmark_repetitions for medians"))
      << "):\n";
  for (const Target& target : kTargets) {
    const double ns = Nanoseconds(target.name);
    const double reference_ns = Nanoseconds(target.reference);
    char limit[64];
    std::snprintf(limit, sizeof limit, "<= %.1f x %s", target.ratio, target.reference);
    std::string verdict;
    if (ns < 0 || reference_ns < 0) {
      verdict = "not run";
    } else {
      char ratio[32];
      std::snprintf(ratio, sizeof ratio, " (%.2f x)", ns / reference_ns);
      verdict = (ns <= target.ratio * reference_ns ? "met" : "MISSED") + std::string(ratio);
    }
    std::snprintf(line, sizeof line, "  %-22s %10s   %-44s %s\n", target.name,
                  ns < 0 ? "-" : Duration(ns).c_str(), limit, verdict.c_str());
    out << line;
  }
  out.flush();
}

}  // namespace bench
