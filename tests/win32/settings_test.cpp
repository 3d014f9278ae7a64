// The decimal symbol of the regional settings: read at start, read again when the system
// announces a change of them ("intl"), and only then.

#include <gtest/gtest.h>

#include "tests/support/listings.h"
#include "tests/win32/window_fixture.h"
#include "win32/locale.h"
#include "win32/text.h"

namespace win32_tests {
namespace {

std::string FrenchDecimalSymbol() {
  wchar_t symbol[8] = {};
  ::GetLocaleInfoEx(L"fr-FR", LOCALE_SDECIMAL, symbol, 8);
  return win32::Utf8(symbol);
}

TEST_F(WindowTest, FrenchDecimalSymbolGivesCommas) {
  Remake({.dpi = 96, .decimal_symbol = &FrenchDecimalSymbol, .quit_on_close = false});
  EXPECT_EQ(form().decimal_separator(), ',');
  Click(form().Btn_Traitement);
  const std::vector<std::string> lines = MemoLines(form());
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], " 1777\t-1511,223");
}

// The user's own setting, changed for real and put back afterwards.
TEST_F(WindowTest, AChangedDecimalSymbolCountsFromTheSettingsMessageOn) {
  // Put back however the test ends, so that a failure here leaves the prefix's setting as it was
  // for the tests that come after.
  struct Restore {
    wchar_t saved[8] = {};
    Restore() { ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 8); }
    ~Restore() { ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved); }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
  } restore;
  ASSERT_TRUE(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"."));
  Remake({.dpi = 96, .decimal_symbol = {}, .quit_on_close = false});
  EXPECT_EQ(form().decimal_separator(), '.');

  ASSERT_TRUE(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
  ASSERT_EQ(win32::UserDecimalSymbol(), ",");
  // Another kind of setting changed: not read again.
  ::SendMessageW(form().handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
  EXPECT_EQ(form().decimal_separator(), '.');
  ::SendMessageW(form().handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  EXPECT_EQ(form().decimal_separator(), ',');
  Click(form().Btn_Traitement);
  EXPECT_EQ(MemoLines(form()).at(2), " 1777\t-1511,223");
}

}  // namespace
}  // namespace win32_tests
