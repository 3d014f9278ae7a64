#include "kill_switch.h"

#include <cstring>
#include <string>

#include "analysis/commands.h"
#include "analysis/load_series.h"
#include "fault_support.h"
#include "fixtures.h"

namespace win32_faults {
namespace {

using WriteFileFunction = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
WriteFileFunction g_write_file = nullptr;
int g_writes_left = 0;

BOOL WINAPI WriteFileThenDie(HANDLE file, LPCVOID data, DWORD size, LPDWORD done,
                             LPOVERLAPPED overlapped) {
  const BOOL written = g_write_file(file, data, size, done, overlapped);
  if (--g_writes_left == 0) ::TerminateProcess(::GetCurrentProcess(), kKilledCode);
  return written;
}

// Points this program's import of kernel32's WriteFile, which the results file's writer calls,
// at WriteFileThenDie. The program is linked statically, so that one import table is all.
bool InterposeWriteFile() {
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
      if (std::strcmp(reinterpret_cast<const char*>(name->Name), "WriteFile") != 0) continue;
      DWORD protection = 0;
      ::VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE,
                       &protection);
      g_write_file = reinterpret_cast<WriteFileFunction>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(&WriteFileThenDie);
      ::VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), protection, &protection);
      return true;
    }
  }
  return false;
}

}  // namespace

int TraitementKilledAfterWrite(int k, int item_index) {
  if (!InterposeWriteFile()) return 2;
  g_writes_left = k;
  auto store = fixtures::NewStore();
  fixtures::FakeMemo memo;
  analysis::Traitement(*store, analysis::DataSetLoader(item_index), '.', memo);
  return 0;
}

int RunTraitementKilledAfterWrite(int k, int item_index) {
  char self[MAX_PATH];
  ::GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = std::string("\"") + self + "\" " + kKillArgument + " " + std::to_string(k) +
                        " " + std::to_string(item_index);
  STARTUPINFOA start{};
  start.cb = sizeof(start);
  PROCESS_INFORMATION info{};
  if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &start, &info)) {
    return -1;
  }
  ::WaitForSingleObject(info.hProcess, 60000);
  DWORD code = 0;
  ::GetExitCodeProcess(info.hProcess, &code);
  ::CloseHandle(info.hThread);
  ::CloseHandle(info.hProcess);
  return static_cast<int>(code);
}

}  // namespace win32_faults
