#include "win32/controls.h"

#include <algorithm>
#include <string>

#include "win32/text.h"

namespace win32 {
namespace {

using window::ControlKind;

struct Kind {
  const wchar_t* window_class;
  DWORD style;
  DWORD extended_style;
};

Kind KindOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
      return {L"BUTTON", BS_PUSHBUTTON, 0};
    case ControlKind::RadioGroup:
      return {L"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::StaticText:
      return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case ControlKind::MultiLineText:
      // Not read-only; long lines wrap (no horizontal scrolling); Enter makes a new line.
      return {L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL,
              WS_EX_CLIENTEDGE};
  }
  return {L"STATIC", 0, 0};
}

HWND Create(HWND form, const Kind& kind, DWORD style, const std::wstring& text, int id) {
  return ::CreateWindowExW(kind.extended_style, kind.window_class, text.c_str(),
                           WS_CHILD | WS_VISIBLE | kind.style | style, 0, 0, 0, 0, form,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(form, GWLP_HINSTANCE)),
                           nullptr);
}

SIZE TextSize(HWND form, HFONT font, const std::wstring& text) {
  const HDC dc = ::GetDC(form);
  const HGDIOBJ old = ::SelectObject(dc, font);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(form, dc);
  return size;
}

int TextHeight(HWND form, HFONT font) {
  const HDC dc = ::GetDC(form);
  const HGDIOBJ old = ::SelectObject(dc, font);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  ::SelectObject(dc, old);
  ::ReleaseDC(form, dc);
  return metrics.tmHeight;
}

}  // namespace

RECT ControlPlace(HWND form, const window::Control& control, Scale scale, HFONT font) {
  RECT rect{scale(control.rect.left), scale(control.rect.top),
            scale(control.rect.left + control.rect.width),
            scale(control.rect.top + control.rect.height)};
  if (control.kind == ControlKind::StaticText) {
    const SIZE needed = TextSize(form, font, Wide(control.text));
    rect.right = std::max(rect.right, rect.left + needed.cx);
    rect.bottom = std::max(rect.bottom, rect.top + needed.cy);
  }
  return rect;
}

HWND CreateControl(HWND form, const window::Control& control) {
  DWORD style = WS_GROUP;
  if (control.tab_order != window::kNoTabStop && control.kind != ControlKind::RadioGroup) {
    style |= WS_TABSTOP;
  }
  return Create(form, KindOf(control.kind), style, Wide(control.text), CommandId(control.id));
}

RECT RadioItemPlace(HWND form, const window::Control& group, Scale scale, HFONT font, int item) {
  const int count = static_cast<int>(group.items.size());
  const int columns = std::max(group.columns, 1);
  const int per_column = (count + columns - 1) / columns;
  // Inside the box: a margin of 8 on the left and 2 on the right, the caption's line on top.
  const int left = scale(group.rect.left);
  const int top = scale(group.rect.top);
  const int width = (scale(group.rect.width) - scale(10)) / columns;
  const int caption = TextHeight(form, font);
  const int room = scale(group.rect.height) - caption - scale(5);
  const int height = room / per_column;
  const int first_top = caption + 1 + (room % per_column) / 2;
  const int x = left + scale(8) + (item / per_column) * width;
  const int y = top + first_top + (item % per_column) * height;
  return RECT{x, y, x + width, y + height};
}

void CreateRadioItems(HWND form, const window::Control& group, std::span<HWND> items) {
  const Kind radio{L"BUTTON", BS_AUTORADIOBUTTON, 0};
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The group takes one tab stop, its first item; the arrows move among the items.
    const DWORD style = i == 0 ? WS_GROUP | WS_TABSTOP : 0;
    const int index = static_cast<int>(i);
    items[i] = Create(form, radio, style, Wide(group.items[i]), ItemCommandId(index));
  }
}

}  // namespace win32
