#pragma once

#include <string>

#include "tests/support/temp_dir.h"

// What the cases need around the commands they time; their results files go into a
// support::TempDir, never into the directory the benchmark was started from.
namespace bench {

// Waits until what was written to the file has reached the disk. Clicks come seconds apart, by
// which time the system has written the previous results file out; back to back, rewriting the
// file would instead wait for that write, and the case would time the disk, not the command.
void WaitForDisk(const std::string& path);

// A fresh directory on a memory file system (/dev/shm) where the system has one, else where
// support::TempDir makes them. The window's click writes the results file and the bare text box
// it is held to writes none: with the file in memory, neither case waits for a disk. The commands
// and their exact references write the same file, but a disk's wait (ext4 starts writing a
// rewritten file out as it is closed) is a constant on both sides that would shrink the figure
// their ratio is held to: in memory, the ratio compares the work.
support::TempDir MemoryTempDir(support::TempDir::Mode mode = support::TempDir::Mode::kEnter);

// Stops the whole run with the message when a command did not give its known listing: figures
// of a wrong listing mean nothing.
[[noreturn]] void Fail(const std::string& message);

}  // namespace bench
