#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/store.h"
#include "analysis/ui.h"

// Runs a command and the exact reference on the same series and tells how their outcomes differ.
namespace differential {

// A loader of values[1] to values[n] (see series::Values); values must outlive the loader.
analysis::Loader LoaderOf(const std::vector<double>& values);

struct Outcome {
  std::vector<std::string> lines;
  std::optional<std::string> error;  // the text of the rt::Error that stopped the command
  std::size_t messages = 0;
  std::int32_t nb_points2 = 0;
};

// A command as the tests run it, with the decimal point; "Traitement" writes its results file in
// the current directory.
using Command = void (*)(analysis::Store& store, const analysis::Loader& loader,
                         analysis::Memo& memo, analysis::MessageBox& message_box);

struct CommandPair {
  const char* name;
  Command fast;
  Command exact;
};

// "Traitement" and "Traitement 2", each with its exact reference.
extern const CommandPair kCommands[2];

// Runs the command on the store with a memo that already holds a line.
Outcome Observe(Command command, analysis::Store& store, const analysis::Loader& loader);

// The first difference between the two outcomes in words; empty when they agree.
std::string FirstDifference(const Outcome& fast, const Outcome& exact);

}  // namespace differential
