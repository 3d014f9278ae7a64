#pragma once

// A run of "Traitement" killed for real right after its k-th write to the results file, in a
// child process; k = 0 kills it right after the file has been emptied. Each system has its own
// way of reaching into the writes (kill_switch.cpp here, tests/win32 for Windows).
namespace faults {

enum class KilledRun {
  kKilled,  // the kill came
  kEnded,   // the command ended before its k-th write
  kFailed,  // the child could not be run, or ended otherwise
};

// "Traitement" on the built-in data set item_index, in the current directory.
KilledRun RunTraitementKilledAfterWrite(int k, int item_index);

}  // namespace faults
