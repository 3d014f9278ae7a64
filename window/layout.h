#pragma once

#include <array>
#include <span>
#include <string_view>

// The window's stored layout, the same for every toolkit that draws it: the window's place, size,
// caption and font, and each control with its kind, text, place and tab order. Measures are in
// pixels at 96 pixels per inch; texts are UTF-8 and exact (the blanks around " Données " and the
// two blanks in the label's text are meant).
namespace window {

struct Rect {
  int left;
  int top;
  int width;
  int height;

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Font {
  std::string_view family;
  int points;  // at 96 pixels per inch this is ...
  int pixels;  // ... this many pixels high
};

// The window on the screen: its outer rectangle, frame included where there is one.
inline constexpr Rect kWindowRect{498, 213, 357, 349};
inline constexpr std::string_view kCaption = "Régression linéaire";
// Every control uses the window's font.
inline constexpr Font kFont{"MS Sans Serif", 8, 11};

enum class ControlKind { PushButton, RadioGroup, StaticText, MultiLineText };

// The controls, in the order the window holds (and creates) them.
enum class ControlId { Btn_Traitement, Memo1, Label1, Btn_Close, Btn_Traitement2, Rd_Jeu };

inline constexpr int kNoTabStop = -1;

struct Control {
  ControlId id;
  std::string_view name;
  ControlKind kind;
  // The button's text, the radio group's caption or the label's text; the text box starts empty.
  std::string_view text;
  Rect rect;                                // relative to the window's client area
  int tab_order;                            // kNoTabStop for a control the Tab key skips
  std::span<const std::string_view> items;  // a radio group's items, in order
  int columns;                              // a radio group's columns of items
};

inline constexpr std::string_view kDataSetItems[] = {"Jeu1", "Jeu2"};

// None of the texts has an accelerator key; no button is a default or cancel button; the text
// box is not read-only, wraps long lines and has a vertical scroll bar; "Jeu1" is checked at start.
// clang-format off
inline constexpr std::array<Control, 6> kControls = {{
  // id, name, kind;
  //   text,                                 rect,               tab order,  items,        columns
  {ControlId::Btn_Traitement, "Btn_Traitement", ControlKind::PushButton,
     "Traitement",                           {16, 8, 105, 25},    0,          {},            0},
  {ControlId::Memo1, "Memo1", ControlKind::MultiLineText,
     "",                                     {16, 104, 313, 161}, 1,          {},            0},
  {ControlId::Label1, "Label1", ControlKind::StaticText,
     "Extrémités des  pseudo segments :",    {16, 85, 163, 13},   kNoTabStop, {},            0},
  {ControlId::Btn_Close, "Btn_Close", ControlKind::PushButton,
     "Quitter",                              {257, 274, 75, 25},  2,          {},            0},
  {ControlId::Btn_Traitement2, "Btn_Traitement2", ControlKind::PushButton,
     "Traitement 2",                         {144, 8, 105, 25},   3,          {},            0},
  {ControlId::Rd_Jeu, "Rd_Jeu", ControlKind::RadioGroup,
     " Données ",                            {16, 40, 233, 41},   4,          kDataSetItems, 2},
}};
// clang-format on

inline constexpr int kInitialItemIndex = 0;

constexpr const Control& ControlOf(ControlId id) { return kControls[static_cast<int>(id)]; }

// The controls the Tab key visits, in the order it visits them.
constexpr std::array<ControlId, 5> TabOrder() {
  std::array<ControlId, 5> order{};
  for (const Control& control : kControls) {
    if (control.tab_order != kNoTabStop) order.at(control.tab_order) = control.id;
  }
  return order;
}

// The control of a window that stands for a row of the stored layout: each window holds its
// controls as members named after the rows, with whatever handle its toolkit gives.
template <typename Handle, typename Form>
Handle ControlOfForm(const Form& form, ControlId id) {
  // In the order of ControlId.
  const Handle controls[] = {form.Btn_Traitement, form.Memo1,           form.Label1,
                             form.Btn_Close,      form.Btn_Traitement2, form.Rd_Jeu};
  return controls[static_cast<int>(id)];
}

}  // namespace window
