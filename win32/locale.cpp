#include "win32/locale.h"

#include "win32/system.h"
#include "win32/text.h"

namespace win32 {

std::string UserDecimalSymbol() {
  wchar_t symbol[LOCALE_NAME_MAX_LENGTH] = {};
  const int size =
      ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, LOCALE_NAME_MAX_LENGTH);
  if (size <= 1) return {};
  return Utf8(std::wstring_view(symbol, static_cast<std::size_t>(size) - 1));
}

}  // namespace win32
