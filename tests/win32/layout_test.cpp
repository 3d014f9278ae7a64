// The window as stored: its place, caption, look and icon, and each control's class, style,
// text, client rectangle, font and tab order, at 96 and at 144 pixels per inch.

#include <gtest/gtest.h>

#include <algorithm>

#include "win32/controls.h"
#include "window/layout.h"
#include "window_fixture.h"

namespace win32_tests {
namespace {

using window::ControlId;
using window::ControlKind;

RECT ClientRect(HWND control) {
  RECT rect;
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

LOGFONTW FontOf(HWND window) {
  LOGFONTW font{};
  ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)), sizeof(font),
               &font);
  return font;
}

struct Expected {
  const wchar_t* window_class;
  LONG_PTR style;      // these bits set ...
  LONG_PTR not_style;  // ... and these clear
};

Expected ExpectedOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
      return {L"Button", WS_TABSTOP, BS_DEFPUSHBUTTON};
    case ControlKind::RadioGroup:
      return {L"Button", BS_GROUPBOX, WS_TABSTOP};
    case ControlKind::StaticText:
      return {L"Static", SS_NOPREFIX, WS_TABSTOP};
    case ControlKind::MultiLineText:
      return {L"Edit", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP,
              ES_READONLY | ES_AUTOHSCROLL | WS_HSCROLL};
  }
  return {};
}

void ExpectLayout(win32::TF_Princ& form, int dpi) {
  const auto scaled = [dpi](int v) { return ::MulDiv(v, dpi, 96); };
  RECT outer;
  ::GetWindowRect(form.handle(), &outer);
  const window::Rect& place = window::kWindowRect;
  // The stored place at this resolution, moved no further than it takes to lie wholly on the
  // screen's free area (at 144 dpi it would pass the right edge of a 1280-pixel screen).
  RECT work;
  ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_GE(outer.left, work.left);
  EXPECT_GE(outer.top, work.top);
  EXPECT_LE(outer.right, work.right);
  EXPECT_LE(outer.bottom, work.bottom);
  const int width = scaled(place.width);
  const int height = scaled(place.height);
  EXPECT_EQ(outer.left, std::min(scaled(place.left), static_cast<int>(work.right) - width));
  EXPECT_EQ(outer.top, std::min(scaled(place.top), static_cast<int>(work.bottom) - height));
  EXPECT_EQ(outer.right - outer.left, width);
  EXPECT_EQ(outer.bottom - outer.top, height);
  EXPECT_EQ(TextOf(form.handle()), window::kCaption);
  EXPECT_EQ(::GetClassLongPtrW(form.handle(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);

  for (const window::Control& control : window::kControls) {
    SCOPED_TRACE(std::string(control.name));
    const HWND made = form.Control(control.id);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(made), win32::CommandId(control.id));
    const Expected expected = ExpectedOf(control.kind);
    EXPECT_EQ(ClassOf(made), expected.window_class);
    const LONG_PTR style = ::GetWindowLongPtrW(made, GWL_STYLE);
    EXPECT_EQ(style & expected.style, expected.style);
    EXPECT_EQ(style & expected.not_style, 0);
    EXPECT_EQ(TextOf(made), control.text);
    const RECT rect = ClientRect(made);
    EXPECT_EQ(rect.left, scaled(control.rect.left));
    EXPECT_EQ(rect.top, scaled(control.rect.top));
    if (control.kind == ControlKind::StaticText) {
      // The label grows where its text needs it, never shrinks.
      EXPECT_GE(rect.right, scaled(control.rect.left + control.rect.width));
    } else {
      EXPECT_EQ(rect.right, scaled(control.rect.left + control.rect.width));
      EXPECT_EQ(rect.bottom, scaled(control.rect.top + control.rect.height));
    }
    const LOGFONTW font = FontOf(made);
    EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
    EXPECT_EQ(font.lfHeight, -::MulDiv(window::kFont.points, dpi, 72));
  }

  // Rd_Jeu's items: auto radio buttons side by side inside its box, "Jeu1" checked.
  const RECT group = ClientRect(form.Rd_Jeu);
  int previous_right = group.left;
  for (std::size_t i = 0; i < form.Rd_JeuItems.size(); ++i) {
    const HWND item = form.Rd_JeuItems[i];
    EXPECT_EQ(TextOf(item), window::kDataSetItems[i]);
    EXPECT_EQ(::GetWindowLongPtrW(item, GWL_STYLE) & BS_TYPEMASK, BS_AUTORADIOBUTTON);
    const RECT rect = ClientRect(item);
    EXPECT_GE(rect.left, previous_right);
    EXPECT_GT(rect.top, group.top);
    EXPECT_LE(rect.right, group.right);
    EXPECT_LE(rect.bottom, group.bottom);
    previous_right = rect.right;
    EXPECT_EQ(FontOf(item).lfHeight, -::MulDiv(window::kFont.points, dpi, 72));
  }
  EXPECT_EQ(form.ItemIndex(), window::kInitialItemIndex);
}

TEST_F(WindowTest, StandsAsStoredAt96Dpi) {
  ExpectLayout(form(), 96);
  EXPECT_EQ(TextOf(form().Memo1), "");
  EXPECT_EQ(::GetFocus(), form().Btn_Traitement);
}

TEST_F(WindowTest, ScalesPlacesSizesAndFontAt144Dpi) {
  Remake({.dpi = 144, .decimal_symbol = {}, .quit_on_close = false});
  ExpectLayout(form(), 144);
}

TEST_F(WindowTest, CarriesTheProgramsIcon) {
  const auto icon = reinterpret_cast<HICON>(::GetClassLongPtrW(form().handle(), GCLP_HICON));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(::GetIconInfo(icon, &info));
  BITMAP mask{};
  ::GetObjectW(info.hbmMask, sizeof(mask), &mask);
  EXPECT_EQ(mask.bmWidth, 32);
  ::DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
}

}  // namespace
}  // namespace win32_tests
