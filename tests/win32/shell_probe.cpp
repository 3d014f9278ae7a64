// What Windows' shell reads of an installed program, for the installer test (installer.sh):
//   shell_probe version FILE   the version resource, one "Name=value" a line
//   shell_probe shortcut LINK  the shortcut's target, working folder and icon, the same way
//   shell_probe folders        the user's Start-menu programs, Documents and local application
//                              data folders
//   shell_probe products CODE  every installed product of that upgrade code, as "Apps & features"
//                              lists it: product code, name, version, publisher, icon
//   shell_probe start LINK     starts the shortcut's target in its working folder, as the Start
//                              menu does, waits for it to end and returns its exit code
//   shell_probe icons FILE     the images of an .ico file, or of a program's first icon (the one
//                              Explorer shows), in their order: "Icon=WxH BITS DIGEST", the
//                              digest of the image's bytes
// Everything is printed in UTF-8.
// windows.h comes first: the others need its types.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <msi.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// "name=value", one line.
void Print(const std::wstring& name, const std::wstring& value) {
  const std::wstring line = name + L"=" + value + L"\n";
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), text.data(), size,
                        nullptr, nullptr);
  std::fwrite(text.data(), 1, text.size(), stdout);
}

int Version(const wchar_t* file) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(file, &ignored);
  if (size == 0) return 1;
  std::vector<char> data(size);
  if (!::GetFileVersionInfoW(file, 0, size, data.data())) return 1;
  void* value = nullptr;
  UINT length = 0;
  if (::VerQueryValueW(data.data(), L"\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    Print(L"FixedFileVersion", std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                                   std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                                   std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." +
                                   std::to_wstring(LOWORD(fixed->dwFileVersionLS)));
  }
  struct Translation {
    WORD language;
    WORD code_page;
  };
  if (!::VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
      length < sizeof(Translation)) {
    return 1;
  }
  const auto* translation = static_cast<const Translation*>(value);
  wchar_t block[64];
  std::swprintf(block, 64, L"\\StringFileInfo\\%04X%04X\\", translation->language,
                translation->code_page);
  Print(L"Translation", block);
  for (const wchar_t* name :
       {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
        L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
    if (::VerQueryValueW(data.data(), (std::wstring(block) + name).c_str(), &value, &length)) {
      Print(name, static_cast<const wchar_t*>(value));
    }
  }
  return 0;
}

struct Shortcut {
  std::wstring target;
  std::wstring working_folder;
  std::wstring icon;
  int icon_index = 0;
};

bool ReadShortcut(const wchar_t* path, Shortcut& shortcut) {
  IShellLinkW* link = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
    return false;
  }
  IPersistFile* file = nullptr;
  bool read = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
              SUCCEEDED(file->Load(path, STGM_READ));
  wchar_t text[MAX_PATH] = {};
  if (read && SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) {
    shortcut.target = text;
  }
  if (read && SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH))) shortcut.working_folder = text;
  if (read && SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &shortcut.icon_index))) {
    shortcut.icon = text;
  }
  if (file != nullptr) file->Release();
  link->Release();
  return read;
}

int Start(const Shortcut& shortcut) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::wstring command = L"\"" + shortcut.target + L"\"";
  if (!::CreateProcessW(shortcut.target.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, shortcut.working_folder.c_str(), &startup, &process)) {
    std::fprintf(stderr, "cannot start the shortcut's target (error %lu)\n", ::GetLastError());
    return 125;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 125;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

std::wstring KnownFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  ::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

int Products(const wchar_t* upgrade_code) {
  wchar_t product[39] = {};
  for (DWORD i = 0; ::MsiEnumRelatedProductsW(upgrade_code, 0, i, product) == ERROR_SUCCESS; ++i) {
    Print(L"Product", product);
    for (const wchar_t* property : {INSTALLPROPERTY_INSTALLEDPRODUCTNAME,
                                    INSTALLPROPERTY_VERSIONSTRING, INSTALLPROPERTY_PUBLISHER,
                                    INSTALLPROPERTY_PRODUCTICON, INSTALLPROPERTY_INSTALLLOCATION}) {
      wchar_t value[MAX_PATH] = {};
      DWORD size = MAX_PATH;
      if (::MsiGetProductInfoW(product, property, value, &size) == ERROR_SUCCESS) {
        Print(property, value);
      }
    }
  }
  return 0;
}

// FNV-1a, enough to tell two images' bytes apart.
std::wstring Digest(const BYTE* data, std::size_t size) {
  std::uint64_t hash = 14695981039346656037u;
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211u;
  wchar_t text[17] = {};
  std::swprintf(text, 17, L"%016llx", static_cast<unsigned long long>(hash));
  return text;
}

void PrintIcon(int width, int height, int bits, const BYTE* data, std::size_t size) {
  // A size of 256 is written 0 in the icon's directory.
  Print(L"Icon", std::to_wstring(width == 0 ? 256 : width) + L"x" +
                     std::to_wstring(height == 0 ? 256 : height) + L" " + std::to_wstring(bits) +
                     L" " + Digest(data, size));
}

// The directories of an .ico file and of an icon resource: a 6-byte head, then one entry per
// image, which gives its bytes by offset in a file (16 bytes) and by resource id in a program
// (14 bytes).
constexpr std::size_t kHead = 6;

int IcoIcons(const wchar_t* file) {
  std::FILE* in = ::_wfopen(file, L"rb");
  if (in == nullptr) return 1;
  std::vector<BYTE> bytes;
  BYTE buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), in)) > 0;) {
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  std::fclose(in);
  if (bytes.size() < kHead) return 1;
  WORD count = 0;
  std::memcpy(&count, &bytes[4], 2);
  for (WORD i = 0; i < count; ++i) {
    const std::size_t entry = kHead + 16u * i;
    if (entry + 16 > bytes.size()) return 1;
    WORD bits = 0;
    DWORD size = 0;
    DWORD offset = 0;
    std::memcpy(&bits, &bytes[entry + 6], 2);
    std::memcpy(&size, &bytes[entry + 8], 4);
    std::memcpy(&offset, &bytes[entry + 12], 4);
    if (std::size_t{offset} + size > bytes.size()) return 1;
    PrintIcon(bytes[entry], bytes[entry + 1], bits, &bytes[offset], size);
  }
  return 0;
}

BOOL CALLBACK FirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
  *reinterpret_cast<LPWSTR*>(found) = name;
  return FALSE;
}

int ProgramIcons(const wchar_t* file) {
  const HMODULE module =
      ::LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return 1;
  LPWSTR name = nullptr;
  ::EnumResourceNamesW(module, RT_GROUP_ICON, &FirstName, reinterpret_cast<LONG_PTR>(&name));
  const HRSRC group = name == nullptr ? nullptr : ::FindResourceW(module, name, RT_GROUP_ICON);
  if (group == nullptr) return 1;
  const auto* directory = static_cast<const BYTE*>(::LockResource(::LoadResource(module, group)));
  WORD count = 0;
  std::memcpy(&count, directory + 4, 2);
  for (WORD i = 0; i < count; ++i) {
    const BYTE* entry = directory + kHead + 14u * i;
    WORD bits = 0;
    WORD id = 0;
    std::memcpy(&bits, entry + 6, 2);
    std::memcpy(&id, entry + 12, 2);
    const HRSRC image = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON);
    if (image == nullptr) return 1;
    PrintIcon(entry[0], entry[1], bits,
              static_cast<const BYTE*>(::LockResource(::LoadResource(module, image))),
              ::SizeofResource(module, image));
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  const std::wstring command = argc >= 2 ? argv[1] : L"";
  if (command == L"version" && argc == 3) return Version(argv[2]);
  if (command == L"folders" && argc == 2) {
    Print(L"Programs", KnownFolder(CSIDL_PROGRAMS));
    Print(L"Documents", KnownFolder(CSIDL_PERSONAL));
    Print(L"LocalAppData", KnownFolder(CSIDL_LOCAL_APPDATA));
    return 0;
  }
  if (command == L"products" && argc == 3) return Products(argv[2]);
  if (command == L"icons" && argc == 3) {
    const std::wstring file = argv[2];
    const bool ico = file.size() > 4 && _wcsicmp(file.c_str() + file.size() - 4, L".ico") == 0;
    return ico ? IcoIcons(argv[2]) : ProgramIcons(argv[2]);
  }
  if ((command == L"shortcut" || command == L"start") && argc == 3) {
    ::CoInitialize(nullptr);
    Shortcut shortcut;
    if (!ReadShortcut(argv[2], shortcut)) return 1;
    if (command == L"start") return Start(shortcut);
    Print(L"Target", shortcut.target);
    Print(L"WorkingDirectory", shortcut.working_folder);
    Print(L"Icon", shortcut.icon);
    Print(L"IconIndex", std::to_wstring(shortcut.icon_index));
    return 0;
  }
  std::fprintf(
      stderr,
      "usage: shell_probe version FILE | shortcut LINK | start LINK | folders | products CODE | "
      "icons FILE\n");
  return 2;
}
