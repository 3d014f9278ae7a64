/*
 * Runs a command, or its exact reference, and reduces the run to an Outcome: the memo lines, the
 * text of a caught rt::Error, the number of message boxes shown and NbPoints2. FirstDifference
 * compares two outcomes in a fixed order (memo lines, then error, messages, NbPoints2) and reports
 * only the first mismatch.
 */
#include "tests/analysis/differential.h"

#include <algorithm>
#include <span>
#include <sstream>

#include "analysis/commands.h"
#include "runtime/errors.h"
#include "tests/analysis/fixtures.h"
#include "tests/reference/exact_reference.h"

namespace differential {
namespace {

std::string Quoted(const std::vector<std::string>& lines, std::size_t i) {
  return i < lines.size() ? '"' + lines[i] + '"' : "no line";
}

std::string ErrorText(const std::optional<std::string>& error) {
  return error ? '"' + *error + '"' : "none";
}

}  // namespace

analysis::Loader LoaderOf(const std::vector<double>& values) {
  // The lambda holds values by reference. values[0] is not a point: count is size - 1, and the
  // points are copied into out starting at index 1.
  return [&values](std::int32_t& count, std::span<double> out) {
    count = static_cast<std::int32_t>(values.size() - 1);
    std::copy(values.begin() + 1, values.end(), out.begin() + 1);
  };
}

const CommandPair kCommands[2] = {
    {"Traitement",
     [](analysis::Store& store, const analysis::Loader& loader, analysis::Memo& memo,
        analysis::MessageBox&) { analysis::Traitement(store, loader, '.', memo); },
     [](analysis::Store& store, const analysis::Loader& loader, analysis::Memo& memo,
        analysis::MessageBox&) { exact_reference::Traitement(store, loader, '.', memo); }},
    {"Traitement 2",
     [](analysis::Store& store, const analysis::Loader& loader, analysis::Memo& memo,
        analysis::MessageBox& box) { analysis::Traitement2(store, loader, '.', memo, box); },
     [](analysis::Store& store, const analysis::Loader& loader, analysis::Memo& memo,
        analysis::MessageBox& box) {
       exact_reference::Traitement2(store, loader, '.', memo, box);
     }},
};

Outcome Observe(Command command, analysis::Store& store, const analysis::Loader& loader) {
  fixtures::FakeMemo memo;
  // The memo starts with a line of its own, so a command that keeps it and one that clears it give
  // different lines.
  memo.lines = {"typed by the user"};
  fixtures::FakeMessageBox box;
  Outcome outcome;
  // Only rt::Error is caught; any other exception leaves Observe.
  try {
    command(store, loader, memo, box);
  } catch (const rt::Error& e) {
    outcome.error = e.text();
  }
  // Lines are taken even after an error, so the listing written up to the failure is still
  // compared.
  outcome.lines = std::move(memo.lines);
  outcome.messages = box.shown.size();
  outcome.nb_points2 = store.NbPoints2;
  return outcome;
}

std::string FirstDifference(const Outcome& fast, const Outcome& exact) {
  std::ostringstream out;
  const std::size_t lines = std::max(fast.lines.size(), exact.lines.size());
  for (std::size_t i = 0; i < lines; ++i) {
    if (i >= fast.lines.size() || i >= exact.lines.size() || fast.lines[i] != exact.lines[i]) {
      out << "memo line " << i + 1 << ": " << Quoted(fast.lines, i) << " instead of "
          << Quoted(exact.lines, i);
      return out.str();
    }
  }
  if (fast.error != exact.error) {
    out << "error " << ErrorText(fast.error) << " instead of " << ErrorText(exact.error);
  } else if (fast.messages != exact.messages) {
    out << fast.messages << " messages instead of " << exact.messages;
  } else if (fast.nb_points2 != exact.nb_points2) {
    out << "NbPoints2 " << fast.nb_points2 << " instead of " << exact.nb_points2;
  }
  return out.str();
}

}  // namespace differential
