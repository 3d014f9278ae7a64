#pragma once

#include <string>
#include <string_view>

// The program's texts are UTF-8; the window system's are UTF-16.
namespace win32 {

std::wstring Wide(std::string_view text);
std::string Utf8(std::wstring_view text);

}  // namespace win32
