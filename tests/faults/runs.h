#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/commands.h"
#include "analysis/store.h"
#include "tests/analysis/fixtures.h"

// Running "Traitement" and looking at what it left, the same on every system; only Released has
// an implementation of each system's own (released_posix.cpp here, tests/win32 for Windows).
namespace faults {

// Whether the program let go of path: on Linux none of the process's descriptors is open on it
// (and they could be listed); on Windows a handle that shares nothing can be had.
bool Released(const std::string& path);

// The content of path when it is a regular file that can be read; nothing otherwise.
std::optional<std::string> RegularFileText(const std::string& path);

// What one run of "Traitement" left behind, with the results file in the current directory.
struct Outcome {
  std::string error;  // the error's text; empty when the command ran to its end
  std::vector<std::string> memo;
  bool released = false;            // nothing holds the watched file open any more
  std::optional<std::string> file;  // the watched file's content, when it is a regular file
};

// Runs "Traitement" on memo and returns the text of the error that stopped it, or nothing when it
// ran to its end. Only rt::Error is caught: any other exception is a fault of its own and goes on
// to the test.
std::string RunCommand(analysis::Store& store, const analysis::Loader& loader,
                       fixtures::FakeMemo& memo);

// Runs "Traitement" with a memo holding seed, then looks at the watched file.
Outcome RunTraitement(analysis::Store& store, const analysis::Loader& loader,
                      std::vector<std::string> seed, const std::string& watched);

}  // namespace faults
