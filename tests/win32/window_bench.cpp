// How long a click on "Traitement" with Jeu2 takes until the text box holds and shows the
// listing, against a bare edit control of the same size and font handed the same text in one
// WM_SETTEXT, in the same run. A report, not a test: make bench-windows. The target is "met" only
// when the click's slowest repetition meets it against the bare control's fastest, "missed" only
// when its fastest misses it against the bare control's slowest, and otherwise "undecided", as in
// make bench; a missed target makes the exit code 1.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "win32/system.h"
#include "win32/text.h"
#include "win32/tf_princ.h"
#include "window/layout.h"

namespace {

constexpr int kRepetitions = 15;
constexpr double kTarget = 1.3;

double Now() {
  LARGE_INTEGER count, frequency;
  ::QueryPerformanceCounter(&count);
  ::QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void Pump() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  const support::TempDir dir;
  win32::TF_Princ form(L"Reglin", {.dpi = 96, .decimal_symbol = {}, .quit_on_close = false});
  form.Show(SW_SHOWNORMAL);
  ::SendMessageW(form.Rd_JeuItems[1], BM_CLICK, 0, 0);
  Pump();

  // The bare edit control: same class, styles, size and font as Memo1, in a plain window.
  const HWND frame = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                       400, 400, nullptr, nullptr, nullptr, nullptr);
  const window::Rect memo = window::ControlOf(window::ControlId::Memo1).rect;
  const HWND bare = ::CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", L"",
      WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, memo.left,
      memo.top, memo.width, memo.height, frame, nullptr, nullptr, nullptr);
  ::SendMessageW(bare, WM_SETFONT, reinterpret_cast<WPARAM>(form.font()), FALSE);
  ::SendMessageW(bare, EM_SETLIMITTEXT, 0, 0);

  ::SendMessageW(form.Btn_Traitement, BM_CLICK, 0, 0);
  std::wstring listing(static_cast<std::size_t>(::GetWindowTextLengthW(form.Memo1)) + 1, L'\0');
  listing.resize(static_cast<std::size_t>(
      ::GetWindowTextW(form.Memo1, listing.data(), static_cast<int>(listing.size()))));
  const std::wstring other = L"avant";

  std::vector<double> click, reference;
  for (int i = 0; i < kRepetitions; ++i) {
    // Each starts from another text, as a new command would.
    ::SendMessageW(form.Memo1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(other.c_str()));
    ::SendMessageW(bare, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(other.c_str()));
    Pump();

    double start = Now();
    ::SendMessageW(form.Btn_Traitement, BM_CLICK, 0, 0);
    ::UpdateWindow(form.Memo1);
    click.push_back(Now() - start);

    start = Now();
    ::SendMessageW(bare, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(listing.c_str()));
    ::UpdateWindow(bare);
    reference.push_back(Now() - start);
    Pump();
  }
  const auto [fastest_click, slowest_click] = std::minmax_element(click.begin(), click.end());
  const auto [fastest_bare, slowest_bare] = std::minmax_element(reference.begin(), reference.end());
  const double worst = *slowest_click / *fastest_bare;
  const double best = *fastest_click / *slowest_bare;
  const char* verdict = worst <= kTarget ? "met" : best > kTarget ? "missed" : "undecided";
  std::printf("%-40s %10s\n", "case (median of 15, under wine)", "time");
  std::printf("%-40s %8.3f ms\n", "Win32 window: Traitement/Jeu2", 1e3 * Median(click));
  std::printf("%-40s %8.3f ms\n", "bare edit control: one WM_SETTEXT", 1e3 * Median(reference));
  std::printf("ratio %.2f-%.2f x, target <= %.1f x: %s\n", best, worst, kTarget, verdict);
  ::DestroyWindow(frame);
  return best > kTarget ? 1 : 0;
}
