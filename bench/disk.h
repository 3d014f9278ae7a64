#pragma once

#include <string>

// What the cases need around the commands they time; their results files go into a
// support::TempDir, never into the directory the benchmark was started from.
namespace bench {

// Waits until what was written to the file has reached the disk. Clicks come seconds apart, by
// which time the system has written the previous results file out; back to back, rewriting the
// file would instead wait for that write, and the case would time the disk, not the command.
void WaitForDisk(const std::string& path);

// Stops the whole run with the message when a command did not give its known listing: figures
// of a wrong listing mean nothing.
[[noreturn]] void Fail(const std::string& message);

}  // namespace bench
