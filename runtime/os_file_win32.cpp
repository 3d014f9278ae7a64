// The results file on Windows. The system's own error codes are those of the error table in
// io_error.h (2, 3, 4, 5, 32, 112, ...), so a failure reports GetLastError() as it comes, except
// ERROR_HANDLE_DISK_FULL (39), which some file systems give for a full disk: the user reads
// "Erreur E/S 112." for a full disk whichever way the system says it.
#include <windows.h>

#include <string>

#include "runtime/errors.h"
#include "runtime/io_error.h"
#include "runtime/os_file.h"

namespace rt {
namespace {

[[noreturn]] void Raise(DWORD error) {
  throw IoError(error == ERROR_HANDLE_DISK_FULL ? kIoDiskFull : static_cast<int>(error));
}

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The program's texts are UTF-8; the system's file names are UTF-16.
std::wstring WidePath(const char* path) {
  const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
  if (size <= 0) Raise(ERROR_INVALID_NAME);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), size);
  wide.resize(static_cast<std::size_t>(size) - 1);
  return wide;
}

}  // namespace

static_assert(sizeof(std::intptr_t) >= sizeof(HANDLE));

void OsFile::OpenEmpty(const char* path) {
  Release();
  const std::wstring wide = WidePath(path);
  // Write access for this writer alone, readers welcome: a second writer gets
  // ERROR_SHARING_VIOLATION (32) before anything in the file changes.
  const HANDLE file = ::CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Raise(::GetLastError());
  handle_ = reinterpret_cast<std::intptr_t>(file);
  size_ = 0;
  // Emptied at once, the position being 0, so that no stop from here on leaves the tail of an
  // earlier listing behind the new lines. A device is written as it is: it has no end to move. A
  // file that is empty already is left so: wine sets an end that does not shorten a file by
  // writing a byte there, which a full disk refuses.
  LARGE_INTEGER size{};
  if (::GetFileType(file) == FILE_TYPE_DISK &&
      (!::GetFileSizeEx(file, &size) || size.QuadPart != 0) && !::SetEndOfFile(file)) {
    const DWORD error = ::GetLastError();
    Release();
    Raise(error);
  }
}

void OsFile::Write(const char* data, std::size_t size) {
  if (handle_ == kNone) Raise(ERROR_INVALID_HANDLE);
  while (size > 0) {
    // WriteFile takes at most a DWORD's worth at a time.
    const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD done = 0;
    if (!::WriteFile(AsHandle(handle_), data, chunk, &done, nullptr)) Raise(::GetLastError());
    if (done == 0) Raise(ERROR_DISK_FULL);
    data += done;
    size -= done;
    size_ += done;
  }
}

void OsFile::Close() {
  if (handle_ == kNone) return;
  const HANDLE file = AsHandle(handle_);
  // The handle is gone whatever CloseHandle answers, so it is never closed twice.
  handle_ = kNone;
  if (!::CloseHandle(file)) Raise(::GetLastError());
}

void OsFile::CutBackAndRelease(std::uint64_t size) noexcept {
  if (handle_ == kNone) return;
  const HANDLE file = AsHandle(handle_);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  // The end of the file moves to the position; a failed move leaves the file as the writes left
  // it.
  if (size < size_ && ::GetFileType(file) == FILE_TYPE_DISK &&
      ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN)) {
    ::SetEndOfFile(file);
  }
  Release();
}

void OsFile::Release() noexcept {
  if (handle_ == kNone) return;
  ::CloseHandle(AsHandle(handle_));
  handle_ = kNone;
}

}  // namespace rt
