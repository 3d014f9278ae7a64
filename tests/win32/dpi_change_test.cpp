// The window moved to a monitor of another scale, as Windows tells it: WM_DPICHANGED with the
// new resolution and the outer rectangle it suggests. wine never sends the message itself (it
// has one scale for every monitor), so the test sends it as Windows would.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/win32/interpose.h"
#include "tests/win32/window_fixture.h"
#include "window/layout.h"

namespace win32_tests {
namespace {

// Every font the program makes and deletes, counted through its imports of gdi32: the window
// must free each font it replaces, and only that one.
using CreateFontFunction = HFONT(WINAPI*)(int, int, int, int, int, DWORD, DWORD, DWORD, DWORD,
                                          DWORD, DWORD, DWORD, DWORD, LPCWSTR);
using DeleteObjectFunction = BOOL(WINAPI*)(HGDIOBJ);
CreateFontFunction g_create_font = nullptr;
DeleteObjectFunction g_delete_object = nullptr;
std::set<HGDIOBJ> g_fonts_alive;  // made while counting, not deleted yet
int g_fonts_deleted = 0;          // of those made before counting started

HFONT WINAPI CountedCreateFont(int height, int width, int escapement, int orientation, int weight,
                               DWORD italic, DWORD underline, DWORD strike_out, DWORD char_set,
                               DWORD out_precision, DWORD clip_precision, DWORD quality,
                               DWORD pitch_and_family, LPCWSTR face) {
  const HFONT font =
      g_create_font(height, width, escapement, orientation, weight, italic, underline, strike_out,
                    char_set, out_precision, clip_precision, quality, pitch_and_family, face);
  if (font != nullptr) g_fonts_alive.insert(font);
  return font;
}

BOOL WINAPI CountedDeleteObject(HGDIOBJ object) {
  if (::GetObjectType(object) == OBJ_FONT && g_fonts_alive.erase(object) == 0) ++g_fonts_deleted;
  return g_delete_object(object);
}

class FontCount {
 public:
  FontCount() {
    g_fonts_alive.clear();
    g_fonts_deleted = 0;
    g_create_font = reinterpret_cast<CreateFontFunction>(
        Interpose("gdi32.dll", "CreateFontW", reinterpret_cast<void*>(&CountedCreateFont)));
    g_delete_object = reinterpret_cast<DeleteObjectFunction>(
        Interpose("gdi32.dll", "DeleteObject", reinterpret_cast<void*>(&CountedDeleteObject)));
  }
  ~FontCount() {
    Interpose("gdi32.dll", "CreateFontW", reinterpret_cast<void*>(g_create_font));
    Interpose("gdi32.dll", "DeleteObject", reinterpret_cast<void*>(g_delete_object));
  }
  FontCount(const FontCount&) = delete;
  FontCount& operator=(const FontCount&) = delete;

  bool counting() const { return g_create_font != nullptr && g_delete_object != nullptr; }
  // Fonts made since counting started, less every font deleted: 0 when none leaked.
  int leaked() const { return static_cast<int>(g_fonts_alive.size()) - g_fonts_deleted; }
  const std::set<HGDIOBJ>& alive() const { return g_fonts_alive; }
};

// The places of a window: its outer rectangle on the screen, then each control's and each radio
// item's in the client area, and the height of its font.
struct Places {
  RECT window;
  std::vector<std::pair<std::string, RECT>> controls;
  LONG font_height;
};

Places PlacesOf(win32::TF_Princ& form) {
  Places places{};
  ::GetWindowRect(form.handle(), &places.window);
  const auto add = [&](const std::string& name, HWND control) {
    RECT rect;
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, form.handle(), reinterpret_cast<POINT*>(&rect), 2);
    places.controls.emplace_back(name, rect);
  };
  for (const window::Control& control : window::kControls) {
    add(std::string(control.name), form.Control(control.id));
  }
  for (std::size_t i = 0; i < form.Rd_JeuItems.size(); ++i) {
    add(std::string(window::kDataSetItems[i]), form.Rd_JeuItems[i]);
  }
  LOGFONTW font{};
  ::GetObjectW(form.font(), sizeof(font), &font);
  places.font_height = font.lfHeight;
  return places;
}

void ExpectNear(const RECT& actual, const RECT& expected) {
  EXPECT_NEAR(actual.left, expected.left, 1);
  EXPECT_NEAR(actual.top, expected.top, 1);
  EXPECT_NEAR(actual.right, expected.right, 1);
  EXPECT_NEAR(actual.bottom, expected.bottom, 1);
}

// Every rectangle within a pixel of the expected one, and the same font height.
void ExpectSamePlaces(const Places& actual, const Places& expected) {
  ExpectNear(actual.window, expected.window);
  ASSERT_EQ(actual.controls.size(), expected.controls.size());
  for (std::size_t i = 0; i < actual.controls.size(); ++i) {
    SCOPED_TRACE(actual.controls[i].first);
    ExpectNear(actual.controls[i].second, expected.controls[i].second);
  }
  EXPECT_EQ(actual.font_height, expected.font_height);
}

// The places of a window made at this resolution, as the program makes it there.
Places MadeAt(int dpi) {
  win32::TF_Princ made(L"Reglin", {.dpi = dpi, .decimal_symbol = {}, .quit_on_close = false});
  return PlacesOf(made);
}

void SendDpiChanged(win32::TF_Princ& form, int dpi, RECT suggested) {
  ::SendMessageW(form.handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
  Pump();
}

// A monitor at 150 % beside a system at 100 %, as GetDpiForWindow tells it on Windows: the
// program looks the function up by name, and here finds this one.
UINT WINAPI OnAMonitorAt144Dpi(HWND) { return 144; }
using GetProcAddressFunction = FARPROC(WINAPI*)(HMODULE, LPCSTR);
GetProcAddressFunction g_get_proc_address = nullptr;

FARPROC WINAPI GetProcAddressOnAMonitorAt144Dpi(HMODULE module, LPCSTR name) {
  // A name, not an ordinal, and the one looked for.
  if (reinterpret_cast<ULONG_PTR>(name) > 0xFFFF && std::strcmp(name, "GetDpiForWindow") == 0) {
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&OnAMonitorAt144Dpi));
  }
  return g_get_proc_address(module, name);
}

// The window opens at the resolution of its monitor, not at the system's.
TEST_F(WindowTest, OpensAtTheDpiOfItsMonitor) {
  const HDC screen = ::GetDC(nullptr);
  const int system_dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  if (system_dpi == 144) GTEST_SKIP() << "the system is at 144 dpi already";
  g_get_proc_address = reinterpret_cast<GetProcAddressFunction>(
      Interpose("kernel32.dll", "GetProcAddress",
                reinterpret_cast<void*>(&GetProcAddressOnAMonitorAt144Dpi)));
  ASSERT_NE(g_get_proc_address, nullptr);
  Remake({.dpi = 0, .decimal_symbol = {}, .quit_on_close = false});
  Interpose("kernel32.dll", "GetProcAddress", reinterpret_cast<void*>(g_get_proc_address));
  EXPECT_EQ(form().dpi(), 144);
  ExpectSamePlaces(PlacesOf(form()), MadeAt(144));
}

// From 96 to 144, 192 and back: each time the window stands as one made at that resolution
// does, in the rectangle Windows suggests (that window's own), and the session goes on as it was.
TEST_F(WindowTest, LaysItselfOutAgainAtEachNewDpi) {
  // Jeu2's listing, with Jeu2 selected and the text box focused: none of them is the start's.
  Click(form().Rd_JeuItems[1]);
  Click(form().Btn_Traitement);
  ::SetFocus(form().Memo1);
  Pump();
  const std::string listing = TextOf(form().Memo1);
  ASSERT_GT(MemoLines(form()).size(), 100u);
  ASSERT_EQ(form().ItemIndex(), 1);
  const DWORD gdi_objects = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);

  const FontCount fonts;
  ASSERT_TRUE(fonts.counting()) << "the program imports no CreateFontW or DeleteObject";
  for (const int dpi : {144, 192, 96}) {
    SCOPED_TRACE("at " + std::to_string(dpi) + " dpi");
    const Places expected = MadeAt(dpi);
    ASSERT_EQ(fonts.leaked(), 0) << "the window made for comparison leaked its font";
    SendDpiChanged(form(), dpi, expected.window);

    EXPECT_EQ(form().dpi(), dpi);
    const Places actual = PlacesOf(form());
    ExpectSamePlaces(actual, expected);
    EXPECT_EQ(actual.font_height, -::MulDiv(window::kFont.points, dpi, 72));
    // One font, the new one, held by every control; the one it replaced is gone.
    EXPECT_EQ(fonts.leaked(), 0);
    EXPECT_EQ(fonts.alive(), std::set<HGDIOBJ>{form().font()});
    for (const window::Control& control : window::kControls) {
      EXPECT_EQ(
          reinterpret_cast<HFONT>(::SendMessageW(form().Control(control.id), WM_GETFONT, 0, 0)),
          form().font());
    }
    for (const HWND item : form().Rd_JeuItems) {
      EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(item, WM_GETFONT, 0, 0)), form().font());
    }

    EXPECT_EQ(TextOf(form().Memo1), listing);
    EXPECT_EQ(form().ItemIndex(), 1);
    EXPECT_EQ(::GetFocus(), form().Memo1);
  }
  // Windows counts a process's GDI objects; wine answers 0 whatever it holds.
  EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), gdi_objects);
}

// The rectangle Windows suggests is where the window goes, even where part of it lies off the
// screen's free area: the user is dragging it onto another monitor.
TEST_F(WindowTest, TakesTheSuggestedRectangleAsItIs) {
  RECT work;
  ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  const int width = ::MulDiv(window::kWindowRect.width, 144, 96);
  const int height = ::MulDiv(window::kWindowRect.height, 144, 96);
  const RECT suggested{work.right - width / 3, work.bottom - height / 2,
                       work.right - width / 3 + width, work.bottom - height / 2 + height};
  SendDpiChanged(form(), 144, suggested);
  RECT outer;
  ::GetWindowRect(form().handle(), &outer);
  EXPECT_EQ(outer.left, suggested.left);
  EXPECT_EQ(outer.top, suggested.top);
  EXPECT_EQ(outer.right, suggested.right);
  EXPECT_EQ(outer.bottom, suggested.bottom);
  EXPECT_EQ(form().dpi(), 144);
}

}  // namespace
}  // namespace win32_tests
