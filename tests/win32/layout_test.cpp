// The window as stored: its place, caption, look and icon, and each control's class, style,
// text, client rectangle, font and tab order, at 96 pixels per inch and at the resolution of the
// user's own setting (the prefix's LogPixels, set by dpi.sh), where every text still fits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/win32/window_fixture.h"
#include "win32/controls.h"
#include "window/layout.h"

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
  // A stored measure at this resolution; the window may round it either way, within a pixel.
  const auto exact = [dpi](int v) { return v * dpi / 96.0; };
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
  const LONG width = outer.right - outer.left;
  const LONG height = outer.bottom - outer.top;
  EXPECT_NEAR(outer.left, std::min(exact(place.left), double(work.right - width)), 1.0);
  EXPECT_NEAR(outer.top, std::min(exact(place.top), double(work.bottom - height)), 1.0);
  EXPECT_NEAR(width, exact(place.width), 1.0);
  EXPECT_NEAR(height, exact(place.height), 1.0);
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
    EXPECT_NEAR(rect.left, exact(control.rect.left), 1.0);
    EXPECT_NEAR(rect.top, exact(control.rect.top), 1.0);
    if (control.kind == ControlKind::StaticText) {
      // The label grows where its text needs it, never shrinks.
      EXPECT_GE(rect.right, exact(control.rect.left + control.rect.width) - 1.0);
    } else {
      EXPECT_NEAR(rect.right, exact(control.rect.left + control.rect.width), 1.0);
      EXPECT_NEAR(rect.bottom, exact(control.rect.top + control.rect.height), 1.0);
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

// The room a control's text needs, measured in the control's own font.
SIZE TextExtent(HWND control) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  const HDC dc = ::GetDC(control);
  const HGDIOBJ old =
      ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return size;
}

// No text is cut: each fits its control, less what the control draws around it (a button's
// raised edge, a radio item's round box and the gap after it).
void ExpectTextsFit(win32::TF_Princ& form) {
  const int edge_x = ::GetSystemMetrics(SM_CXEDGE);
  const int edge_y = ::GetSystemMetrics(SM_CYEDGE);
  const auto fits = [](HWND control, int room_x, int room_y) {
    RECT client;
    ::GetClientRect(control, &client);
    const SIZE text = TextExtent(control);
    SCOPED_TRACE(TextOf(control));
    EXPECT_LE(text.cx + room_x, client.right) << "the text is " << text.cx << " pixels wide";
    EXPECT_LE(text.cy + room_y, client.bottom) << "the text is " << text.cy << " pixels high";
  };
  for (const HWND button : {form.Btn_Traitement, form.Btn_Traitement2, form.Btn_Close}) {
    fits(button, 2 * edge_x, 2 * edge_y);
  }
  fits(form.Rd_Jeu, 2 * edge_x, 0);
  fits(form.Label1, 0, 0);
  const int box = ::MulDiv(13, form.dpi(), 96) + ::MulDiv(3, form.dpi(), 96);
  for (const HWND item : form.Rd_JeuItems) fits(item, box, 0);
}

TEST_F(WindowTest, TextsFitAt96Dpi) { ExpectTextsFit(form()); }

// The resolution of the user's setting, which wine reads from the registry as Windows does:
// dpi.sh sets it and says which it is in REGLIN_EXPECTED_DPI (96 when unset: wine's default).
TEST_F(WindowTest, FollowsTheUsersDpiSetting) {
  const char* setting = std::getenv("REGLIN_EXPECTED_DPI");
  const int dpi = setting != nullptr ? std::atoi(setting) : 96;
  Remake({.dpi = 0, .decimal_symbol = {}, .quit_on_close = false});
  ASSERT_EQ(form().dpi(), dpi);
  ExpectLayout(form(), dpi);
  ExpectTextsFit(form());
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
