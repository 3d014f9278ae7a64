#include "tests/faults/kill_switch.h"
#include "tests/win32/kill_child.h"

#include <string>

#include "analysis/commands.h"
#include "analysis/load_series.h"
#include "tests/analysis/fixtures.h"
#include "tests/win32/fault_support.h"
#include "tests/win32/interpose.h"

namespace win32_faults {
namespace {

using WriteFileFunction = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
using SetEndOfFileFunction = BOOL(WINAPI*)(HANDLE);
WriteFileFunction g_write_file = nullptr;
SetEndOfFileFunction g_set_end_of_file = nullptr;
int g_writes_left = 0;

BOOL WINAPI WriteFileThenDie(HANDLE file, LPCVOID data, DWORD size, LPDWORD done,
                             LPOVERLAPPED overlapped) {
  const BOOL written = g_write_file(file, data, size, done, overlapped);
  if (--g_writes_left == 0) ::TerminateProcess(::GetCurrentProcess(), kKilledCode);
  return written;
}

// The writer empties the file with SetEndOfFile before it writes: k = 0 ends the run there.
BOOL WINAPI SetEndOfFileThenDie(HANDLE file) {
  const BOOL emptied = g_set_end_of_file(file);
  if (g_writes_left == 0) ::TerminateProcess(::GetCurrentProcess(), kKilledCode);
  return emptied;
}

}  // namespace

int TraitementKilledAfterWrite(int k, int item_index) {
  g_write_file = reinterpret_cast<WriteFileFunction>(win32_tests::Interpose(
      "kernel32.dll", "WriteFile", reinterpret_cast<void*>(&WriteFileThenDie)));
  g_set_end_of_file = reinterpret_cast<SetEndOfFileFunction>(win32_tests::Interpose(
      "kernel32.dll", "SetEndOfFile", reinterpret_cast<void*>(&SetEndOfFileThenDie)));
  if (g_write_file == nullptr || g_set_end_of_file == nullptr) return 2;
  g_writes_left = k;
  auto store = fixtures::NewStore();
  fixtures::FakeMemo memo;
  analysis::Traitement(*store, analysis::DataSetLoader(item_index), '.', memo);
  return 0;
}

}  // namespace win32_faults

namespace faults {

KilledRun RunTraitementKilledAfterWrite(int k, int item_index) {
  char self[MAX_PATH];
  ::GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = std::string("\"") + self + "\" " + win32_faults::kKillArgument + " " +
                        std::to_string(k) + " " + std::to_string(item_index);
  STARTUPINFOA start{};
  start.cb = sizeof(start);
  PROCESS_INFORMATION info{};
  if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &start, &info)) {
    return KilledRun::kFailed;
  }
  ::WaitForSingleObject(info.hProcess, 60000);
  DWORD code = 0;
  ::GetExitCodeProcess(info.hProcess, &code);
  ::CloseHandle(info.hThread);
  ::CloseHandle(info.hProcess);
  if (code == win32_faults::kKilledCode) return KilledRun::kKilled;
  return code == 0 ? KilledRun::kEnded : KilledRun::kFailed;
}

}  // namespace faults
