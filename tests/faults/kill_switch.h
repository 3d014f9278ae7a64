#pragma once

// Kills the process for real, with SIGKILL, right after its k-th write to a file named
// "Resultats.txt" has reached the file; k = 0 kills it right after the file has been emptied.
// The program's own calls to write and ftruncate go through this test program's definitions of
// them (kill_switch.cpp), which make the system call and then count.
namespace faults {

void KillAfterResultsWrite(int k);

}  // namespace faults
