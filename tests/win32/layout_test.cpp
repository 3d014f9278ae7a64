// The window as stored: its place, caption, look and icon, and each control's class, style,
// text, client rectangle, font and tab order, at 96 pixels per inch and at the resolution of the
// user's own setting (the prefix's LogPixels, set by dpi.sh), where every text still fits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/win32/interpose.h"
#include "tests/win32/window_fixture.h"
#include "win32/controls.h"
#include "window/layout.h"

// After windows.h, which they need.
#include <commctrl.h>
#include <shellscalingapi.h>
#include <uxtheme.h>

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
  // free area of its monitor (at 144 dpi it would pass the right edge of a 1280-pixel screen).
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ASSERT_TRUE(
      ::GetMonitorInfoW(::MonitorFromWindow(form.handle(), MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT& work = monitor.rcWork;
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

// No text is cut: each fits its control as the control itself measures it. A themed button or
// radio item gives the room it needs for its text, edges, round box and gap included
// (BCM_GETIDEALSIZE); the group box's caption and the label are measured in their font, the
// box's caption with room for the box's edge either side.
void ExpectTextsFit(win32::TF_Princ& form) {
  const auto fits = [](HWND control, SIZE needed) {
    RECT client;
    ::GetClientRect(control, &client);
    SCOPED_TRACE(TextOf(control));
    EXPECT_LE(needed.cx, client.right) << "the text needs " << needed.cx << " pixels across";
    EXPECT_LE(needed.cy, client.bottom) << "the text needs " << needed.cy << " pixels down";
  };
  const auto ideal = [](HWND button) {
    SIZE size{};
    EXPECT_TRUE(::SendMessageW(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&size)));
    EXPECT_GT(size.cx, 0);
    return size;
  };
  for (const HWND button : {form.Btn_Traitement, form.Btn_Traitement2, form.Btn_Close}) {
    fits(button, ideal(button));
  }
  for (const HWND item : form.Rd_JeuItems) fits(item, ideal(item));
  const SIZE caption = TextExtent(form.Rd_Jeu);
  fits(form.Rd_Jeu, {caption.cx + 2 * ::GetSystemMetrics(SM_CXEDGE), caption.cy});
  fits(form.Label1, TextExtent(form.Label1));
}

// How many pixels of each colour a control's rectangle holds on the screen, as the window draws
// it.
std::map<COLORREF, int> ColoursOf(HWND form, HWND control) {
  RECT rect = ClientRect(control);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const HDC window_dc = ::GetDC(form);
  const HDC dc = ::CreateCompatibleDC(window_dc);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = ::SelectObject(dc, bitmap);
  ::BitBlt(dc, 0, 0, width, height, window_dc, rect.left, rect.top, SRCCOPY);
  ::GdiFlush();
  std::map<COLORREF, int> counts;
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (int i = 0; i < width * height; ++i) {
    // The DIB's pixels are blue, green, red from the lowest byte; a COLORREF is red first.
    const std::uint32_t bgr = pixels[i];
    ++counts[RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF)];
  }
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::ReleaseDC(form, window_dc);
  return counts;
}

// The most frequent colour of a control's rectangle on the screen.
COLORREF BackgroundOf(HWND form, HWND control) {
  const std::map<COLORREF, int> counts = ColoursOf(form, control);
  return std::max_element(counts.begin(), counts.end(),
                          [](auto& a, auto& b) { return a.second < b.second; })
      ->first;
}

// Every control drawn again, now.
void Redraw(win32::TF_Princ& form) {
  ::RedrawWindow(form.handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
}

// The radio items inside " Données ", and the label, stand on the window's own background, not
// on a black or white patch.
void ExpectDrawnOnTheBackground(win32::TF_Princ& form) {
  Redraw(form);
  const COLORREF background = ::GetSysColor(COLOR_BTNFACE);
  ASSERT_NE(background, RGB(0, 0, 0));
  ASSERT_NE(background, RGB(255, 255, 255));
  for (const HWND control : {form.Rd_JeuItems[0], form.Rd_JeuItems[1], form.Label1}) {
    SCOPED_TRACE(TextOf(control));
    EXPECT_EQ(BackgroundOf(form.handle(), control), background);
  }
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
  ExpectDrawnOnTheBackground(form());
}

// What the program's lookups by name find, for the test below: no GetDpiForWindow, as on
// Windows 8.1 and the first Windows 10, and shcore's GetDpiForMonitor, one of the test's, or none
// (Windows 7 and 8).
enum class MonitorDpi { kShcore, kTelling, kNone };
using GetProcAddressFunction = FARPROC(WINAPI*)(HMODULE, LPCSTR);
GetProcAddressFunction g_get_proc_address = nullptr;
MonitorDpi g_monitor_dpi = MonitorDpi::kShcore;
constexpr UINT kTellingDpi = 168;
HMONITOR g_asked_monitor = nullptr;

HRESULT WINAPI TellingGetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpi_x,
                                       UINT* dpi_y) {
  g_asked_monitor = monitor;
  // The effective resolution, the one the user's scale gives: not the screen's physical one.
  if (type != MDT_EFFECTIVE_DPI) return E_INVALIDARG;
  *dpi_x = *dpi_y = kTellingDpi;
  return S_OK;
}

FARPROC WINAPI WithoutGetDpiForWindow(HMODULE module, LPCSTR name) {
  // A name, not an ordinal.
  if (reinterpret_cast<ULONG_PTR>(name) > 0xFFFF) {
    if (std::strcmp(name, "GetDpiForWindow") == 0) return nullptr;
    if (std::strcmp(name, "GetDpiForMonitor") == 0) {
      if (g_monitor_dpi == MonitorDpi::kNone) return nullptr;
      if (g_monitor_dpi == MonitorDpi::kTelling) {
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&TellingGetDpiForMonitor));
      }
    }
  }
  return g_get_proc_address(module, name);
}

class GetDpiForWindowHidden {
 public:
  GetDpiForWindowHidden() {
    g_get_proc_address = reinterpret_cast<GetProcAddressFunction>(Interpose(
        "kernel32.dll", "GetProcAddress", reinterpret_cast<void*>(&WithoutGetDpiForWindow)));
  }
  ~GetDpiForWindowHidden() {
    if (g_get_proc_address != nullptr) {
      Interpose("kernel32.dll", "GetProcAddress", reinterpret_cast<void*>(g_get_proc_address));
    }
  }
  GetDpiForWindowHidden(const GetDpiForWindowHidden&) = delete;
  GetDpiForWindowHidden& operator=(const GetDpiForWindowHidden&) = delete;
  bool hidden() const { return g_get_proc_address != nullptr; }
};

// Where the system has no GetDpiForWindow, the window takes the resolution of its monitor from
// shcore's GetDpiForMonitor, which Windows 8.1 has, and the system's where shcore has none; a
// change of scale tells the window its new resolution in WM_DPICHANGED itself.
TEST_F(WindowTest, TakesItsMonitorsDpiWithoutGetDpiForWindow) {
  const char* setting = std::getenv("REGLIN_EXPECTED_DPI");
  const int users_dpi = setting != nullptr ? std::atoi(setting) : 96;
  const GetDpiForWindowHidden hidden;
  ASSERT_TRUE(hidden.hidden()) << "the program imports no GetProcAddress";
  struct Row {
    const char* name;
    MonitorDpi monitor_dpi;
    int dpi;
  };
  // Wine has one resolution for every monitor, the user's setting: the test's monitor tells.
  const Row rows[] = {
      {"shcore's GetDpiForMonitor", MonitorDpi::kShcore, users_dpi},
      {"a monitor of 168 dpi", MonitorDpi::kTelling, static_cast<int>(kTellingDpi)},
      {"no GetDpiForMonitor", MonitorDpi::kNone, users_dpi},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    g_monitor_dpi = row.monitor_dpi;
    g_asked_monitor = nullptr;
    Remake({.dpi = 0, .decimal_symbol = {}, .quit_on_close = false});
    ASSERT_EQ(form().dpi(), row.dpi);
    ExpectLayout(form(), row.dpi);
    if (row.monitor_dpi == MonitorDpi::kTelling) {
      EXPECT_EQ(g_asked_monitor, ::MonitorFromWindow(form().handle(), MONITOR_DEFAULTTONEAREST));
    }
  }
  // Back to the user's resolution, as the message says, with the telling monitor still asked.
  RECT suggested;
  ::GetWindowRect(form().handle(), &suggested);
  suggested.right = suggested.left + ::MulDiv(window::kWindowRect.width, users_dpi, 96);
  suggested.bottom = suggested.top + ::MulDiv(window::kWindowRect.height, users_dpi, 96);
  g_monitor_dpi = MonitorDpi::kTelling;
  ::SendMessageW(form().handle(), WM_DPICHANGED, MAKEWPARAM(users_dpi, users_dpi),
                 reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(form().dpi(), users_dpi);
  g_monitor_dpi = MonitorDpi::kShcore;
}

// The controls are comctl32's version 6, drawn by the theme: their window procedure is
// comctl32's, not user32's classic one, and each button has a theme open.
TEST_F(WindowTest, UsesTheThemedCommonControls) {
  const HMODULE comctl32 = ::GetModuleHandleW(L"comctl32.dll");
  ASSERT_NE(comctl32, nullptr);
  std::vector<HWND> buttons{form().Btn_Traitement, form().Btn_Traitement2, form().Btn_Close,
                            form().Rd_Jeu};
  buttons.insert(buttons.end(), form().Rd_JeuItems.begin(), form().Rd_JeuItems.end());
  for (const HWND control : buttons) {
    SCOPED_TRACE(TextOf(control));
    const auto procedure = reinterpret_cast<LPCWSTR>(::GetClassLongPtrW(control, GCLP_WNDPROC));
    HMODULE owner = nullptr;
    ASSERT_TRUE(::GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        procedure, &owner));
    EXPECT_EQ(owner, comctl32);
    EXPECT_NE(::GetWindowTheme(control), nullptr);
  }
}

// The program is aware of each monitor's resolution (the manifest's dpiAwareness; wine tells
// per-monitor from system awareness, not the two versions of per-monitor apart).
TEST(Manifest, DeclaresPerMonitorAwareness) {
  EXPECT_EQ(::GetAwarenessFromDpiAwarenessContext(::GetThreadDpiAwarenessContext()),
            DPI_AWARENESS_PER_MONITOR_AWARE);
}

TEST_F(WindowTest, DrawsTheRadioItemsOnTheWindowsBackground) { ExpectDrawnOnTheBackground(form()); }

// The window-text and the button-text colours, black both under wine, told apart for as long as
// this lives, as the control panel sets them (SetSysColors); the old ones come back after.
constexpr COLORREF kWindowText = RGB(0x20, 0x60, 0xA0);
constexpr COLORREF kButtonText = RGB(0xA0, 0x40, 0x10);

class TellingColours {
 public:
  TellingColours() {
    for (int i = 0; i < 2; ++i) saved_[i] = ::GetSysColor(kIndices[i]);
    const COLORREF telling[] = {kWindowText, kButtonText};
    telling_ = ::SetSysColors(2, kIndices, telling) != FALSE;
  }
  ~TellingColours() {
    if (telling_) ::SetSysColors(2, kIndices, saved_);
  }
  TellingColours(const TellingColours&) = delete;
  TellingColours& operator=(const TellingColours&) = delete;
  bool telling() const {
    return telling_ && ::GetSysColor(COLOR_WINDOWTEXT) == kWindowText &&
           ::GetSysColor(COLOR_BTNTEXT) == kButtonText;
  }

 private:
  static constexpr INT kIndices[] = {COLOR_WINDOWTEXT, COLOR_BTNTEXT};
  COLORREF saved_[2] = {};
  bool telling_ = false;
};

// The window's text is in the system's window-text colour, on the button face: each control's
// colour message, which the window leaves to the system, leaves these in its device context,
// with the button face's brush.
TEST_F(WindowTest, AnswersEachControlsColoursWithTheWindowTextOnTheButtonFace) {
  const TellingColours colours;
  ASSERT_TRUE(colours.telling()) << "the system colours were not changed";
  struct Row {
    const char* name;
    HWND control;
    UINT message;
  };
  const Row rows[] = {
      {"Label1", form().Label1, WM_CTLCOLORSTATIC},
      {"Rd_Jeu", form().Rd_Jeu, WM_CTLCOLORSTATIC},
      {"Jeu1", form().Rd_JeuItems[0], WM_CTLCOLORSTATIC},
      {"Jeu2", form().Rd_JeuItems[1], WM_CTLCOLORSTATIC},
      {"Btn_Traitement", form().Btn_Traitement, WM_CTLCOLORBTN},
      {"Btn_Traitement2", form().Btn_Traitement2, WM_CTLCOLORBTN},
      {"Btn_Close", form().Btn_Close, WM_CTLCOLORBTN},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const HDC dc = ::GetDC(row.control);
    ::SetTextColor(dc, RGB(1, 2, 3));
    ::SetBkColor(dc, RGB(4, 5, 6));
    const auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(form().handle(), row.message, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(row.control)));
    EXPECT_EQ(::GetTextColor(dc), kWindowText);
    EXPECT_EQ(::GetBkColor(dc), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(brush, ::GetSysColorBrush(COLOR_BTNFACE));
    ::ReleaseDC(row.control, dc);
  }
}

// The label, a plain static control, draws its text in the colour the window gives it.
TEST_F(WindowTest, DrawsTheLabelInTheWindowTextColour) {
  const TellingColours colours;
  ASSERT_TRUE(colours.telling()) << "the system colours were not changed";
  Redraw(form());
  const std::map<COLORREF, int> label = ColoursOf(form().handle(), form().Label1);
  EXPECT_TRUE(label.contains(kWindowText));
  EXPECT_FALSE(label.contains(kButtonText));
}

// An icon drawn at size x size over a colour that no icon of the program holds, its pixels as
// COLORREFs, row by row.
constexpr COLORREF kBehindIcon = RGB(0x12, 0x34, 0x56);
std::vector<COLORREF> Drawn(HICON icon, int size) {
  const HDC dc = ::CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = ::SelectObject(dc, bitmap);
  const RECT all{0, 0, size, size};
  const HBRUSH behind = ::CreateSolidBrush(kBehindIcon);
  ::FillRect(dc, &all, behind);
  ::DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  ::GdiFlush();
  std::vector<COLORREF> pixels;
  const auto* bgr = static_cast<const std::uint32_t*>(bits);
  for (int i = 0; i < size * size; ++i) {
    pixels.push_back(RGB((bgr[i] >> 16) & 0xFF, (bgr[i] >> 8) & 0xFF, bgr[i] & 0xFF));
  }
  ::DeleteObject(behind);
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  return pixels;
}

int WidthOf(HICON icon) {
  ICONINFO info{};
  if (!::GetIconInfo(icon, &info)) return 0;
  BITMAP mask{};
  ::GetObjectW(info.hbmMask, sizeof(mask), &mask);
  ::DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  return mask.bmWidth;
}

// At 96 dpi the window carries the 32 x 32 picture in 16 colours, as the Linux window does, and,
// for the title bar, the 16 x 16 image drawn for that size, not the large one reduced.
TEST_F(WindowTest, CarriesTheProgramsIcon) {
  const auto icon = reinterpret_cast<HICON>(::GetClassLongPtrW(form().handle(), GCLP_HICON));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(WidthOf(icon), 32);
  // The standard 16 colours, and the background where the picture is transparent.
  const std::set<COLORREF> palette{RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),
                                   RGB(128, 128, 0),   RGB(0, 0, 128),     RGB(128, 0, 128),
                                   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(128, 128, 128),
                                   RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
                                   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),
                                   RGB(255, 255, 255), kBehindIcon};
  const std::vector<COLORREF> large = Drawn(icon, 32);
  EXPECT_TRUE(std::all_of(large.begin(), large.end(),
                          [&](COLORREF pixel) { return palette.contains(pixel); }));

  const auto small = reinterpret_cast<HICON>(::GetClassLongPtrW(form().handle(), GCLP_HICONSM));
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(WidthOf(small), 16);
  const auto drawn_for_16 = static_cast<HICON>(
      ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, 0));
  ASSERT_NE(drawn_for_16, nullptr);
  EXPECT_EQ(Drawn(small, 16), Drawn(drawn_for_16, 16));
  EXPECT_NE(Drawn(small, 16), Drawn(icon, 16));
  ::DestroyIcon(drawn_for_16);
}

}  // namespace
}  // namespace win32_tests
