#include "tests/faults/kill_switch.h"
#include "tests/win32/kill_child.h"

#include <cstring>
#include <string>

#include "analysis/commands.h"
#include "analysis/load_series.h"
#include "tests/analysis/fixtures.h"
#include "tests/win32/fault_support.h"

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

// Points this program's import of kernel32's function name, which the results file's writer
// calls, at replacement, and gives back the function it replaced (nullptr when there is no such
// import). The program is linked statically, so that one import table is all.
void* Interpose(const char* function, void* replacement) {
  auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       dll->Name != 0; ++dll) {
    if (_stricmp(reinterpret_cast<const char*>(base + dll->Name), "kernel32.dll") != 0) continue;
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* name =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(name->Name), function) != 0) continue;
      DWORD protection = 0;
      ::VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE,
                       &protection);
      void* const replaced = reinterpret_cast<void*>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      ::VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), protection, &protection);
      return replaced;
    }
  }
  return nullptr;
}

}  // namespace

int TraitementKilledAfterWrite(int k, int item_index) {
  g_write_file = reinterpret_cast<WriteFileFunction>(
      Interpose("WriteFile", reinterpret_cast<void*>(&WriteFileThenDie)));
  g_set_end_of_file = reinterpret_cast<SetEndOfFileFunction>(
      Interpose("SetEndOfFile", reinterpret_cast<void*>(&SetEndOfFileThenDie)));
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
