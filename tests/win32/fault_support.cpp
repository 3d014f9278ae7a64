#include "tests/win32/fault_support.h"

#include <gtest/gtest.h>

namespace faults {

bool Released(const std::string& path) {
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ::GetLastError() != ERROR_SHARING_VIOLATION;
  ::CloseHandle(file);
  return true;
}

}  // namespace faults

namespace win32_faults {

OtherWriter::OtherWriter(const std::string& path) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE child_in = nullptr;
  HANDLE from_child = nullptr;
  HANDLE child_out = nullptr;
  if (!::CreatePipe(&child_in, &to_child_, &inherit, 0) ||
      !::CreatePipe(&from_child, &child_out, &inherit, 0)) {
    ADD_FAILURE() << "no pipe: " << ::GetLastError();
    return;
  }
  // Our ends stay with us.
  ::SetHandleInformation(to_child_, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(from_child, HANDLE_FLAG_INHERIT, 0);

  char self[MAX_PATH];
  ::GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = std::string("\"") + self + "\" " + kHoldArgument + " \"" + path + "\"";
  STARTUPINFOA start{};
  start.cb = sizeof(start);
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = child_in;
  start.hStdOutput = child_out;
  start.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION info{};
  if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &start, &info)) {
    ADD_FAILURE() << "cannot start the other writer: " << ::GetLastError();
  } else {
    process_ = info.hProcess;
    ::CloseHandle(info.hThread);
  }
  ::CloseHandle(child_in);
  ::CloseHandle(child_out);
  // One byte once it holds the file; nothing if it failed.
  char ready = 0;
  DWORD read = 0;
  if (process_ != nullptr && (!::ReadFile(from_child, &ready, 1, &read, nullptr) || read != 1)) {
    ADD_FAILURE() << "the other writer could not take the file";
  }
  ::CloseHandle(from_child);
}

OtherWriter::~OtherWriter() {
  if (to_child_ != nullptr) ::CloseHandle(to_child_);
  if (process_ != nullptr) {
    ::WaitForSingleObject(process_, 30000);
    ::CloseHandle(process_);
  }
}

int HoldForWriting(const char* path) {
  const HANDLE file = ::CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD done = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), "!", 1, &done, nullptr);
  // Until the parent closes its end of our input.
  char byte = 0;
  while (::ReadFile(::GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &done, nullptr) && done > 0) {
  }
  ::CloseHandle(file);
  return 0;
}

}  // namespace win32_faults
