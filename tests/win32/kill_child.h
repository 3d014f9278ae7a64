#pragma once

// The Windows side of the kill switch (tests/faults/kill_switch.h): a child run of this test
// program runs "Traitement" and terminates itself (TerminateProcess, as a forced end of the
// program would) right after its k-th WriteFile, or right after SetEndOfFile for k = 0.
namespace win32_faults {

inline constexpr const char* kKillArgument = "--traitement-killed-after-write";
// The child: "Traitement" on data set item_index in the current directory; its exit code is
// kKilledCode when the kill came, 0 when the command ended before its k-th write.
inline constexpr int kKilledCode = 9;
int TraitementKilledAfterWrite(int k, int item_index);

}  // namespace win32_faults
