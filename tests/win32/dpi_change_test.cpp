// The window moved to a monitor of another scale, as Windows tells it: WM_DPICHANGED with the
// new resolution and the outer rectangle it suggests. wine never sends the message itself (it
// has one scale for every monitor), so the test sends it as Windows would.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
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

// What the program asks of the system while it lays itself out again, through its imports of
// user32: each window moved, how, and in which batch; each font handed over, and whether with a
// redraw; each redraw asked for.
struct Call {
  enum Kind { kSetWindowPos, kBeginDefer, kDefer, kEndDefer, kSetFont, kRedraw, kInvalidate };
  Kind kind;
  HWND window;
  UINT flags;  // SWP_ flags, RDW_ flags, or WM_SETFONT's redraw
};
std::vector<Call> g_calls;

using SetWindowPosFunction = BOOL(WINAPI*)(HWND, HWND, int, int, int, int, UINT);
using BeginDeferWindowPosFunction = HDWP(WINAPI*)(int);
using DeferWindowPosFunction = HDWP(WINAPI*)(HDWP, HWND, HWND, int, int, int, int, UINT);
using EndDeferWindowPosFunction = BOOL(WINAPI*)(HDWP);
using SendMessageFunction = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
using RedrawWindowFunction = BOOL(WINAPI*)(HWND, const RECT*, HRGN, UINT);
using InvalidateRectFunction = BOOL(WINAPI*)(HWND, const RECT*, BOOL);
SetWindowPosFunction g_set_window_pos = nullptr;
BeginDeferWindowPosFunction g_begin_defer = nullptr;
DeferWindowPosFunction g_defer = nullptr;
EndDeferWindowPosFunction g_end_defer = nullptr;
SendMessageFunction g_send_message = nullptr;
RedrawWindowFunction g_redraw_window = nullptr;
InvalidateRectFunction g_invalidate_rect = nullptr;

BOOL WINAPI SeenSetWindowPos(HWND window, HWND after, int x, int y, int cx, int cy, UINT flags) {
  g_calls.push_back({Call::kSetWindowPos, window, flags});
  return g_set_window_pos(window, after, x, y, cx, cy, flags);
}
HDWP WINAPI SeenBeginDeferWindowPos(int count) {
  g_calls.push_back({Call::kBeginDefer, nullptr, 0});
  return g_begin_defer(count);
}
HDWP WINAPI SeenDeferWindowPos(HDWP moves, HWND window, HWND after, int x, int y, int cx, int cy,
                               UINT flags) {
  g_calls.push_back({Call::kDefer, window, flags});
  return g_defer(moves, window, after, x, y, cx, cy, flags);
}
BOOL WINAPI SeenEndDeferWindowPos(HDWP moves) {
  g_calls.push_back({Call::kEndDefer, nullptr, 0});
  return g_end_defer(moves);
}
LRESULT WINAPI SeenSendMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SETFONT) {
    g_calls.push_back({Call::kSetFont, window, static_cast<UINT>(LOWORD(lparam))});
  }
  return g_send_message(window, message, wparam, lparam);
}
BOOL WINAPI SeenRedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
  g_calls.push_back({Call::kRedraw, window, flags});
  return g_redraw_window(window, rect, region, flags);
}
BOOL WINAPI SeenInvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  g_calls.push_back({Call::kInvalidate, window, 0});
  return g_invalidate_rect(window, rect, erase);
}

class CallLog {
 public:
  CallLog() {
    g_calls.clear();
    for (const Entry& entry : kEntries) {
      *entry.original = Interpose("user32.dll", entry.name, entry.replacement);
    }
  }
  ~CallLog() {
    for (const Entry& entry : kEntries) {
      if (*entry.original != nullptr) Interpose("user32.dll", entry.name, *entry.original);
    }
  }
  CallLog(const CallLog&) = delete;
  CallLog& operator=(const CallLog&) = delete;

  // Where the program imports neither, it cannot lay itself out; a function it does not
  // import is one it does not call.
  bool logging() const { return g_set_window_pos != nullptr && g_send_message != nullptr; }

 private:
  struct Entry {
    const char* name;
    void* replacement;
    void** original;
  };
  inline static const Entry kEntries[] = {
      {"SetWindowPos", reinterpret_cast<void*>(&SeenSetWindowPos),
       reinterpret_cast<void**>(&g_set_window_pos)},
      {"BeginDeferWindowPos", reinterpret_cast<void*>(&SeenBeginDeferWindowPos),
       reinterpret_cast<void**>(&g_begin_defer)},
      {"DeferWindowPos", reinterpret_cast<void*>(&SeenDeferWindowPos),
       reinterpret_cast<void**>(&g_defer)},
      {"EndDeferWindowPos", reinterpret_cast<void*>(&SeenEndDeferWindowPos),
       reinterpret_cast<void**>(&g_end_defer)},
      {"SendMessageW", reinterpret_cast<void*>(&SeenSendMessage),
       reinterpret_cast<void**>(&g_send_message)},
      {"RedrawWindow", reinterpret_cast<void*>(&SeenRedrawWindow),
       reinterpret_cast<void**>(&g_redraw_window)},
      {"InvalidateRect", reinterpret_cast<void*>(&SeenInvalidateRect),
       reinterpret_cast<void**>(&g_invalidate_rect)},
  };
};

// How often each control paints, read through its window procedure.
std::map<HWND, int> g_paints;
std::map<HWND, WNDPROC> g_procedures;

LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT) ++g_paints[window];
  return ::CallWindowProcW(g_procedures.at(window), window, message, wparam, lparam);
}

class PaintCount {
 public:
  explicit PaintCount(const std::vector<HWND>& controls) {
    g_paints.clear();
    g_procedures.clear();
    for (const HWND control : controls) {
      g_paints[control] = 0;
      g_procedures[control] = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
          control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProcedure)));
    }
  }
  ~PaintCount() {
    for (const auto& [control, procedure] : g_procedures) {
      ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    }
  }
  PaintCount(const PaintCount&) = delete;
  PaintCount& operator=(const PaintCount&) = delete;

  int of(HWND control) const { return g_paints.at(control); }
};

std::vector<HWND> ControlsOf(win32::TF_Princ& form) {
  std::vector<HWND> controls;
  for (const window::Control& control : window::kControls) {
    controls.push_back(form.Control(control.id));
  }
  controls.insert(controls.end(), form.Rd_JeuItems.begin(), form.Rd_JeuItems.end());
  return controls;
}

// At each change of scale the controls get the new font without drawing themselves, move in one
// batch without drawing themselves, and the window is then redrawn once, children included: no
// control shows for a moment in the old font at its new place, or the other way round.
TEST_F(WindowTest, MovesItsControlsTogetherAndRedrawsOnce) {
  const std::vector<HWND> controls = ControlsOf(form());
  const std::set<HWND> each(controls.begin(), controls.end());
  for (const int dpi : {144, 192, 96}) {
    SCOPED_TRACE("at " + std::to_string(dpi) + " dpi");
    const Places expected = MadeAt(dpi);
    std::vector<Call> calls;
    {
      const PaintCount paints(controls);
      {
        const CallLog log;
        ASSERT_TRUE(log.logging()) << "the program imports no SetWindowPos or SendMessageW";
        RECT suggested = expected.window;
        ::SendMessageW(form().handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                       reinterpret_cast<LPARAM>(&suggested));
        calls = g_calls;
      }
      for (const HWND control : controls) EXPECT_EQ(paints.of(control), 0) << "while laid out";
      Pump();
      for (const HWND control : controls) EXPECT_EQ(paints.of(control), 1) << "after";
    }
    ExpectSamePlaces(PlacesOf(form()), expected);

    // The fonts, every one without a redraw.
    std::set<HWND> given_font;
    for (const Call& call : calls) {
      if (call.kind != Call::kSetFont) continue;
      EXPECT_EQ(call.flags, 0u) << "a font handed over with a redraw";
      given_font.insert(call.window);
    }
    for (const HWND control : controls) EXPECT_TRUE(given_font.contains(control));

    // The moves: one batch holding every control once, none drawn as it moves; no control moved
    // on its own.
    std::vector<HWND> deferred;
    int batches = 0;
    std::size_t end_of_batch = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      const Call& call = calls[i];
      switch (call.kind) {
        case Call::kBeginDefer:
          ++batches;
          break;
        case Call::kDefer:
          deferred.push_back(call.window);
          EXPECT_NE(call.flags & SWP_NOREDRAW, 0u);
          break;
        case Call::kEndDefer:
          end_of_batch = i;
          break;
        case Call::kSetWindowPos:
          EXPECT_EQ(call.window, form().handle()) << "a control moved on its own";
          break;
        case Call::kInvalidate:
          EXPECT_FALSE(each.contains(call.window)) << "a control redrawn on its own";
          break;
        default:
          break;
      }
    }
    EXPECT_EQ(batches, 1);
    EXPECT_EQ(std::multiset<HWND>(deferred.begin(), deferred.end()),
              std::multiset<HWND>(controls.begin(), controls.end()));

    // One redraw of the whole window, its controls included, after the moves.
    std::vector<std::size_t> redraws;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].kind == Call::kRedraw) redraws.push_back(i);
    }
    ASSERT_EQ(redraws.size(), 1u);
    const Call& redraw = calls[redraws.front()];
    EXPECT_EQ(redraw.window, form().handle());
    EXPECT_EQ(redraw.flags & (RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN),
              static_cast<UINT>(RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN));
    EXPECT_GT(redraws.front(), end_of_batch);
  }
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
