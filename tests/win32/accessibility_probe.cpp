// What a screen reader hears of the running program: another process reads its window through
// the accessibility API (oleacc's AccessibleObjectFromWindow, the system's proxies of the plain
// controls), as Narrator and NVDA do. Prints each check, and what this system's proxies could not
// show; the exit status is 1 when a check failed.
//   accessibility_probe.exe

#include <oleacc.h>

#include <cstdio>
#include <string>

#include "win32/controls.h"
#include "win32/system.h"
#include "win32/text.h"
#include "window/layout.h"

namespace {

using window::ControlId;

int g_failures = 0;

void Check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
  if (!ok) ++g_failures;
}

void NotShown(const std::string& what) { std::printf("not shown here: %s\n", what.c_str()); }

std::string Quoted(const std::wstring& text) { return "\"" + win32::Utf8(text) + "\""; }

// What the proxy of one window says of itself.
struct Heard {
  HRESULT found = E_FAIL;
  HRESULT named = E_FAIL;
  std::wstring name;
  long role = 0;
  long state = 0;
  IAccessible* object = nullptr;
};

Heard Hear(HWND window, LONG object_id) {
  Heard heard;
  heard.found =
      ::AccessibleObjectFromWindow(window, static_cast<DWORD>(object_id), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&heard.object));
  if (FAILED(heard.found) || heard.object == nullptr) return heard;
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  heard.named = heard.object->get_accName(self, &name);
  if (name != nullptr) {
    heard.name = name;
    ::SysFreeString(name);
  }
  VARIANT value{};
  if (SUCCEEDED(heard.object->get_accRole(self, &value)) && value.vt == VT_I4) {
    heard.role = value.lVal;
  }
  ::VariantClear(&value);
  if (SUCCEEDED(heard.object->get_accState(self, &value)) && value.vt == VT_I4) {
    heard.state = value.lVal;
  }
  ::VariantClear(&value);
  return heard;
}

void Release(Heard& heard) {
  if (heard.object != nullptr) heard.object->Release();
  heard.object = nullptr;
}

std::wstring Text(ControlId id) { return win32::Wide(window::ControlOf(id).text); }

}  // namespace

int main() {
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::wstring caption = win32::Wide(window::kCaption);
  const HWND form = ::FindWindowW(L"TF_Princ", caption.c_str());
  if (form == nullptr) {
    std::printf("FAIL: no window titled %s\n", Quoted(caption).c_str());
    return 1;
  }
  const auto control = [form](ControlId id) { return ::GetDlgItem(form, win32::CommandId(id)); };

  // The window: Windows names its window object after the title; wine's proxy has no name for
  // it, and names its client area the same way.
  Heard outer = Hear(form, OBJID_WINDOW);
  if (outer.named == E_NOTIMPL) {
    NotShown("the window object's name (this proxy has none); its client area's is read");
    Release(outer);
    outer = Hear(form, OBJID_CLIENT);
  }
  Check(outer.name == caption, "the window is named " + Quoted(outer.name));
  Release(outer);

  // The text box is named by the label before it in the window's order, with the text role.
  Heard memo = Hear(control(ControlId::Memo1), OBJID_CLIENT);
  Check(SUCCEEDED(memo.found), "the text box has an accessible object");
  Check(memo.name == Text(ControlId::Label1), "the text box is named " + Quoted(memo.name));
  Check(memo.role == ROLE_SYSTEM_TEXT, "the text box's role is " + std::to_string(memo.role) +
                                           " (text: " + std::to_string(ROLE_SYSTEM_TEXT) + ")");
  Release(memo);
  // wine takes any static text before the box; Windows stops at a control that starts a group
  // and takes the focus. The label must be the box's very neighbour, with no tab stop.
  const HWND label = control(ControlId::Label1);
  Check(::GetWindow(control(ControlId::Memo1), GW_HWNDPREV) == label,
        "the label comes just before the text box in the window's order");
  Check((::GetWindowLongPtrW(label, GWL_STYLE) & WS_TABSTOP) == 0, "the label takes no tab stop");

  // The buttons and the radio items, each named by its own caption. The role and the state come
  // from a proxy that knows the button class, as Windows' does; wine's gives a generic client.
  bool knows_buttons = true;
  for (const ControlId id :
       {ControlId::Btn_Traitement, ControlId::Btn_Close, ControlId::Btn_Traitement2}) {
    Heard button = Hear(control(id), OBJID_CLIENT);
    Check(button.name == Text(id), "a button is named " + Quoted(button.name));
    if (button.role == ROLE_SYSTEM_CLIENT) {
      knows_buttons = false;
    } else {
      Check(button.role == ROLE_SYSTEM_PUSHBUTTON,
            "its role is " + std::to_string(button.role) + " (push button)");
    }
    Release(button);
  }
  if (!knows_buttons) {
    NotShown(
        "the roles of the buttons and radio items, and the checked state (this proxy "
        "gives every button the role of a plain client area and no checked state); the "
        "check is read from the controls instead");
  }

  HWND items[std::size(window::kDataSetItems)];
  for (std::size_t i = 0; i < std::size(items); ++i) {
    items[i] = ::GetDlgItem(form, win32::ItemCommandId(static_cast<int>(i)));
  }
  for (std::size_t i = 0; i < std::size(items); ++i) {
    Heard item = Hear(items[i], OBJID_CLIENT);
    Check(item.name == win32::Wide(window::kDataSetItems[i]),
          "a radio item is named " + Quoted(item.name));
    if (knows_buttons) {
      Check(item.role == ROLE_SYSTEM_RADIOBUTTON,
            "its role is " + std::to_string(item.role) + " (radio button)");
    }
    Release(item);
  }
  // Whether the reader hears the item as checked, through the proxy where it can tell.
  const auto checked = [&](std::size_t i) {
    if (!knows_buttons) return ::SendMessageW(items[i], BM_GETCHECK, 0, 0) == BST_CHECKED;
    Heard item = Hear(items[i], OBJID_CLIENT);
    const bool is_checked = (item.state & STATE_SYSTEM_CHECKED) != 0;
    Release(item);
    return is_checked;
  };
  Check(checked(0) && !checked(1), "the first data set is checked, the second is not");

  // Pressed as a reader presses it: its default action, or a click where the proxy has none.
  Heard second = Hear(items[1], OBJID_CLIENT);
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const HRESULT pressed =
      second.object != nullptr ? second.object->accDoDefaultAction(self) : E_FAIL;
  Release(second);
  if (FAILED(pressed)) {
    NotShown("the radio item's default action (this proxy has none); it is clicked instead");
    ::SendMessageW(items[1], BM_CLICK, 0, 0);
  }
  // The press goes through the program's message loop.
  bool changed = false;
  for (int tries = 0; tries < 50 && !changed; ++tries) {
    changed = checked(1) && !checked(0);
    if (!changed) ::Sleep(100);
  }
  Check(changed, "pressing the second data set checks it and clears the first");

  ::CoUninitialize();
  return g_failures == 0 ? 0 : 1;
}
