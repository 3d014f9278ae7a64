// Where the window stands: placed once, at the start, on the free area of the monitor it opens
// on; from then on where its user puts it.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "tests/win32/interpose.h"
#include "tests/win32/window_fixture.h"
#include "window/layout.h"

namespace win32_tests {
namespace {

// The monitors of a desktop, as the program asks the system about them through its imports of
// MonitorFromRect and GetMonitorInfoW: wine on Xvfb has one screen, so a second monitor, or a
// taskbar elsewhere than at the bottom, is played here. The first monitor is the primary one.
struct Monitor {
  RECT area;
  RECT work;  // without the taskbar
};
std::vector<Monitor> g_monitors;

using MonitorFromRectFunction = HMONITOR(WINAPI*)(LPCRECT, DWORD);
using GetMonitorInfoFunction = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
MonitorFromRectFunction g_monitor_from_rect = nullptr;
GetMonitorInfoFunction g_get_monitor_info = nullptr;

HMONITOR HandleOf(std::size_t index) { return reinterpret_cast<HMONITOR>(index + 1); }

LONG Overlap(LONG a_start, LONG a_end, LONG b_start, LONG b_end) {
  return std::max(0L, std::min(a_end, b_end) - std::max(a_start, b_start));
}

LONG Gap(LONG a_start, LONG a_end, LONG b_start, LONG b_end) {
  return std::max({0L, b_start - a_end, a_start - b_end});
}

// As Windows answers: the monitor the rectangle overlaps most; where it overlaps none, the
// nearest one, the primary one or none, as the flags ask.
HMONITOR WINAPI PlayedMonitorFromRect(LPCRECT rect, DWORD flags) {
  LONG most = 0;
  HMONITOR found = nullptr;
  for (std::size_t i = 0; i < g_monitors.size(); ++i) {
    const RECT& area = g_monitors[i].area;
    const LONG overlap = Overlap(rect->left, rect->right, area.left, area.right) *
                         Overlap(rect->top, rect->bottom, area.top, area.bottom);
    if (overlap > most) {
      most = overlap;
      found = HandleOf(i);
    }
  }
  if (found != nullptr || g_monitors.empty()) return found;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return HandleOf(0);
  if (flags != MONITOR_DEFAULTTONEAREST) return nullptr;
  LONG nearest = LONG_MAX;
  for (std::size_t i = 0; i < g_monitors.size(); ++i) {
    const RECT& area = g_monitors[i].area;
    const LONG dx = Gap(rect->left, rect->right, area.left, area.right);
    const LONG dy = Gap(rect->top, rect->bottom, area.top, area.bottom);
    if (dx * dx + dy * dy < nearest) {
      nearest = dx * dx + dy * dy;
      found = HandleOf(i);
    }
  }
  return found;
}

BOOL WINAPI PlayedGetMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
  const auto index = reinterpret_cast<std::size_t>(monitor) - 1;
  if (index >= g_monitors.size() || info == nullptr || info->cbSize < sizeof(MONITORINFO)) {
    return FALSE;
  }
  info->rcMonitor = g_monitors[index].area;
  info->rcWork = g_monitors[index].work;
  info->dwFlags = index == 0 ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

class PlayedMonitors {
 public:
  explicit PlayedMonitors(std::vector<Monitor> monitors) {
    g_monitors = std::move(monitors);
    g_monitor_from_rect = reinterpret_cast<MonitorFromRectFunction>(Interpose(
        "user32.dll", "MonitorFromRect", reinterpret_cast<void*>(&PlayedMonitorFromRect)));
    g_get_monitor_info = reinterpret_cast<GetMonitorInfoFunction>(
        Interpose("user32.dll", "GetMonitorInfoW", reinterpret_cast<void*>(&PlayedGetMonitorInfo)));
  }
  ~PlayedMonitors() {
    if (g_monitor_from_rect != nullptr) {
      Interpose("user32.dll", "MonitorFromRect", reinterpret_cast<void*>(g_monitor_from_rect));
    }
    if (g_get_monitor_info != nullptr) {
      Interpose("user32.dll", "GetMonitorInfoW", reinterpret_cast<void*>(g_get_monitor_info));
    }
  }
  PlayedMonitors(const PlayedMonitors&) = delete;
  PlayedMonitors& operator=(const PlayedMonitors&) = delete;

  bool playing() const { return g_monitor_from_rect != nullptr && g_get_monitor_info != nullptr; }
};

void ExpectPlace(HWND window, const window::Rect& expected) {
  RECT outer;
  ::GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, expected.left);
  EXPECT_EQ(outer.top, expected.top);
  EXPECT_EQ(outer.right - outer.left, expected.width);
  EXPECT_EQ(outer.bottom - outer.top, expected.height);
}

// The window opens at its stored place times dpi/96, kept on the free area of the monitor that
// place lies on most (or of the nearest one), wherever the primary monitor and the taskbar are.
// At 96 dpi the stored place is (498, 213), 357 × 349; at 144, (747, 320), 536 × 524.
TEST_F(WindowTest, OpensOnTheFreeAreaOfItsOwnMonitor) {
  struct Row {
    const char* name;
    int dpi;
    std::vector<Monitor> monitors;
    window::Rect expected;
  };
  const Row rows[] = {
      {"one monitor, the taskbar at the bottom",
       96,
       {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}}},
       {498, 213, 357, 349}},
      {"one monitor, the taskbar at the top, taller than the stored top",
       96,
       {{{0, 0, 1280, 1024}, {0, 300, 1280, 1024}}},
       {498, 300, 357, 349}},
      {"the place on a monitor left of the primary one, which has the taskbar",
       96,
       {{{1024, 0, 2944, 1080}, {1024, 0, 2944, 1040}}, {{0, 0, 1024, 768}, {0, 0, 1024, 768}}},
       {498, 213, 357, 349}},
      {"the place mostly on a low monitor left of the primary one",
       96,
       {{{800, 0, 2720, 1080}, {800, 0, 2720, 1040}}, {{0, 0, 800, 400}, {0, 0, 800, 360}}},
       {443, 11, 357, 349}},
      {"a monitor smaller than the window",
       96,
       {{{0, 0, 300, 200}, {0, 0, 300, 200}}},
       {0, 0, 300, 200}},
      {"the place on no monitor: the nearest one, not the primary one",
       96,
       {{{2000, 0, 3280, 1024}, {2000, 0, 3280, 984}}, {{-1280, 0, 0, 1024}, {-1280, 0, 0, 984}}},
       {-357, 213, 357, 349}},
      {"at 144 dpi, past the right edge of a 1280-pixel monitor",
       144,
       {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}}},
       {744, 320, 536, 524}},
      {"no monitor named: the place as it is", 96, {}, {498, 213, 357, 349}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const PlayedMonitors monitors(row.monitors);
    ASSERT_TRUE(monitors.playing()) << "the program imports no MonitorFromRect or GetMonitorInfoW";
    Remake({.dpi = row.dpi, .decimal_symbol = {}, .quit_on_close = false});
    const window::Rect place = form().OuterPlace();
    EXPECT_EQ(place, row.expected)
        << place.left << ", " << place.top << ", " << place.width << " × " << place.height;
    ExpectPlace(form().handle(), row.expected);
  }
}

// What a user does with the window after it opened: dragged by its title bar and resized by its
// corner, it stays where the user put it, at the user's size, through each of these.
TEST_F(WindowTest, StaysWhereTheUserPutsIt) {
  struct Row {
    const char* name;
    void (*act)(HWND window);
  };
  const Row rows[] = {
      {"maximized and restored",
       [](HWND window) {
         ::ShowWindow(window, SW_MAXIMIZE);
         Pump();
         EXPECT_TRUE(::IsZoomed(window));
         ::ShowWindow(window, SW_RESTORE);
       }},
      {"maximized and restored by double-clicks on the title bar",
       [](HWND window) {
         RECT outer;
         ::GetWindowRect(window, &outer);
         const LPARAM caption = MAKELPARAM(outer.left + 100, outer.top + 8);
         ::SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION, caption);
         Pump();
         EXPECT_TRUE(::IsZoomed(window));
         ::GetWindowRect(window, &outer);
         ::SendMessageW(window, WM_NCLBUTTONDBLCLK, HTCAPTION,
                        MAKELPARAM(outer.left + 100, outer.top + 8));
       }},
      {"maximized and restored from the window menu",
       [](HWND window) {
         ::SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
         Pump();
         EXPECT_TRUE(::IsZoomed(window));
         ::SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
       }},
      {"minimized and brought back",
       [](HWND window) {
         ::ShowWindow(window, SW_MINIMIZE);
         Pump();
         EXPECT_TRUE(::IsIconic(window));
         ::ShowWindow(window, SW_RESTORE);
       }},
      {"its frame taken away and given back",
       [](HWND window) {
         const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
         constexpr UINT kFrame = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED;
         ::SetWindowLongPtrW(window, GWL_STYLE, style & ~WS_CAPTION);
         ::SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrame);
         Pump();
         ::SetWindowLongPtrW(window, GWL_STYLE, style);
         ::SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrame);
       }},
      {"a new theme, free area and display",
       [](HWND window) {
         ::SendMessageW(window, WM_THEMECHANGED, 0, 0);
         ::SendMessageW(window, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
         ::SendMessageW(window, WM_DISPLAYCHANGE, 24, MAKELPARAM(1280, 1024));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Remake({.dpi = 96, .decimal_symbol = {}, .quit_on_close = false});
    const HWND window = form().handle();
    RECT outer;
    ::GetWindowRect(window, &outer);
    // A drag by the title bar, 200 pixels right and 100 down, then the lower right corner
    // pulled 40 pixels out and 30 down, as the system's move and size loops do it.
    const window::Rect user{outer.left + 200, outer.top + 100, outer.right - outer.left + 40,
                            outer.bottom - outer.top + 30};
    ::SendMessageW(window, WM_ENTERSIZEMOVE, 0, 0);
    RECT moving{user.left, user.top, user.left + user.width - 40, user.top + user.height - 30};
    ::SendMessageW(window, WM_MOVING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&moving));
    ::SetWindowPos(window, nullptr, user.left, user.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(window, WM_EXITSIZEMOVE, 0, 0);
    ::SendMessageW(window, WM_ENTERSIZEMOVE, 0, 0);
    RECT sizing{user.left, user.top, user.left + user.width, user.top + user.height};
    ::SendMessageW(window, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&sizing));
    ::SetWindowPos(window, nullptr, 0, 0, user.width, user.height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SendMessageW(window, WM_EXITSIZEMOVE, 0, 0);
    Pump();
    ExpectPlace(window, user);

    row.act(window);
    Pump();
    EXPECT_FALSE(::IsZoomed(window));
    EXPECT_FALSE(::IsIconic(window));
    ExpectPlace(window, user);
  }
}

}  // namespace
}  // namespace win32_tests
