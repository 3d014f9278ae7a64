#include <array>
#include <cstddef>
#include <utility>

#include "win32/controls.h"
#include "win32/screen.h"
#include "win32/text.h"
#include "win32/tf_princ.h"

// Where the window and its controls stand, and in which font, at the window's resolution.
namespace win32 {

namespace {

using window::ControlId;

// 8 points: 11 pixels high at 96 pixels per inch, 16 at 144.
HFONT WindowFont(int dpi) {
  return ::CreateFontW(-::MulDiv(window::kFont.points, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       Wide(window::kFont.family).c_str());
}

}  // namespace

int TF_Princ::Scaled(int pixels_at_96) const { return ::MulDiv(pixels_at_96, dpi_, 96); }

window::Rect TF_Princ::OuterPlace() const {
  const window::Rect& stored = window::kWindowRect;
  // Kept on the screen's free area: a small screen, or a large scale, would otherwise leave part
  // of the window, "Quitter" included, out of reach.
  return KeptOnItsMonitor(
      {Scaled(stored.left), Scaled(stored.top), Scaled(stored.width), Scaled(stored.height)});
}

void TF_Princ::CreateControls() {
  // Made in the stored tab order, which the dialog keyboard follows. The label, which takes no
  // tab stop, goes just before the text box: screen readers name an edit box after the static
  // text that comes before it in the window order.
  for (const ControlId id : window::TabOrder()) {
    if (id == ControlId::Memo1) {
      Label1 = CreateControl(handle_, window::ControlOf(ControlId::Label1));
    }
    const window::Control& control = window::ControlOf(id);
    const HWND made = CreateControl(handle_, control);
    switch (id) {
      case ControlId::Btn_Traitement:
        Btn_Traitement = made;
        break;
      case ControlId::Memo1:
        Memo1 = made;
        // Room for whatever the user types below a long listing.
        ::SendMessageW(Memo1, EM_SETLIMITTEXT, 0, 0);
        break;
      case ControlId::Btn_Close:
        Btn_Close = made;
        break;
      case ControlId::Btn_Traitement2:
        Btn_Traitement2 = made;
        break;
      case ControlId::Rd_Jeu:
        Rd_Jeu = made;
        CreateRadioItems(handle_, control, Rd_JeuItems);
        break;
      case ControlId::Label1:
        break;
    }
  }
  ::SendMessageW(Rd_JeuItems[window::kInitialItemIndex], BM_SETCHECK, BST_CHECKED, 0);
  last_focus_ = Btn_Traitement;
}

void TF_Princ::LayOut() {
  const HFONT old_font = font_;
  font_ = WindowFont(dpi_);
  const Scale scale{dpi_};
  const auto font = reinterpret_cast<WPARAM>(font_);

  // The places first: the label's depends on its text in the new font.
  std::array<std::pair<HWND, RECT>, std::size(window::kControls) + std::size(window::kDataSetItems)>
      places;
  std::size_t count = 0;
  for (const window::Control& control : window::kControls) {
    places[count++] = {Control(control.id), ControlPlace(handle_, control, scale, font_)};
  }
  const window::Control& group = window::ControlOf(ControlId::Rd_Jeu);
  for (std::size_t i = 0; i < Rd_JeuItems.size(); ++i) {
    places[count++] = {Rd_JeuItems[i],
                       RadioItemPlace(handle_, group, scale, font_, static_cast<int>(i))};
  }

  // No control draws itself as it gets its font or its place: the caller redraws the window
  // once, and a control drawn at its old place in the new font, or the other way round, would
  // show for a moment.
  for (const auto& [control, rect] : places) ::SendMessageW(control, WM_SETFONT, font, FALSE);
  constexpr UINT kFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
  HDWP moves = ::BeginDeferWindowPos(static_cast<int>(places.size()));
  for (const auto& [control, rect] : places) {
    if (moves == nullptr) break;
    moves = ::DeferWindowPos(moves, control, nullptr, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, kFlags);
  }
  if (moves == nullptr || !::EndDeferWindowPos(moves)) {
    // No memory for the moves together: each one on its own.
    for (const auto& [control, rect] : places) {
      ::SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, kFlags);
    }
  }
  // No control holds the old font any more.
  if (old_font != nullptr) ::DeleteObject(old_font);
}

void TF_Princ::ChangeDpi(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  LayOut();
  // Where Windows says, as it is: keeping the stored place on the screen is for the start only,
  // and would pull the window back from the monitor the user is moving it to.
  ::SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ::RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace win32
