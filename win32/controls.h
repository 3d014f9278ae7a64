#pragma once

#include <span>

#include "win32/system.h"
#include "window/layout.h"

// The system's own controls for the kinds of the stored layout, scaled to the window's
// resolution. Each is a child window of the form with its command id.
namespace win32 {

// The command id of a control of the stored layout, and of Rd_Jeu's item i. Both stay clear of
// IDOK and IDCANCEL, which the dialog keyboard sends for Enter and Escape.
constexpr int CommandId(window::ControlId id) { return 100 + static_cast<int>(id); }
constexpr int ItemCommandId(int item) { return 200 + item; }

struct Scale {
  int dpi;
  int operator()(int pixels_at_96) const { return ::MulDiv(pixels_at_96, dpi, 96); }
};

// One control: a push button, the multi-line edit, the static label or the radio group's box,
// with no size and no font yet (TF_Princ::LayOut gives both). Tab stops and groups follow the
// layout: every control starts a group of the dialog keyboard.
HWND CreateControl(HWND form, const window::Control& control);

// Where a control stands in the form's client area: its stored rectangle at this scale, the
// label's widened where its text needs more room in the font the system found.
RECT ControlPlace(HWND form, const window::Control& control, Scale scale, HFONT font);

// Rd_Jeu's items, auto radio buttons, with no size and no font yet; the first starts the group
// the arrow keys move in.
void CreateRadioItems(HWND form, const window::Control& group, std::span<HWND> items);

// Where Rd_Jeu's item of this index stands: inside the box, in columns, below the box's caption.
// The box's place is the form's client coordinates of the layout.
RECT RadioItemPlace(HWND form, const window::Control& group, Scale scale, HFONT font, int item);

}  // namespace win32
