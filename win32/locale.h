#pragma once

#include <string>

namespace win32 {

// The decimal symbol of the user's regional settings (UTF-8); empty when it cannot be read.
std::string UserDecimalSymbol();

}  // namespace win32
