#include <cwchar>

#include "win32/controls.h"
#include "win32/tf_princ.h"

// What the window does with the messages Windows sends it, and the dialog keyboard.
namespace win32 {

using window::ControlId;

bool TF_Princ::TranslateDialogMessage(MSG& message) {
  if (handle_ == nullptr) return false;
  // Escape does nothing: the window has no cancel button. The dialog keyboard would hand it to
  // the text box, and a multi-line edit control under the dialog keyboard posts WM_CLOSE to its
  // parent on Escape: the program would end, and the listing and whatever the user typed would
  // be lost.
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE &&
      (message.hwnd == handle_ || ::IsChild(handle_, message.hwnd))) {
    return true;
  }
  // No button is the default one: Enter presses the button that has the focus, as Space does.
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
    const HWND focus = ::GetFocus();
    if (focus == Btn_Traitement || focus == Btn_Close || focus == Btn_Traitement2) {
      // One press per stroke (bit 30: the key was already down): a held key would run the
      // command again and again, and close each error box as soon as it comes up.
      if ((message.lParam & (LPARAM{1} << 30)) == 0) ::SendMessageW(focus, BM_CLICK, 0, 0);
      return true;
    }
  }
  return ::IsDialogMessageW(handle_, &message) != FALSE;
}

LRESULT CALLBACK TF_Princ::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* form = reinterpret_cast<TF_Princ*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return ::DefWindowProcW(window, message, wparam, lparam);
  return form->Handle(window, message, wparam, lparam);
}

LRESULT TF_Princ::Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED) {
        const HWND sender = reinterpret_cast<HWND>(lparam);
        switch (LOWORD(wparam)) {
          case CommandId(ControlId::Btn_Traitement):
            Btn_TraitementClick(sender);
            return 0;
          case CommandId(ControlId::Btn_Close):
            Btn_CloseClick(sender);
            return 0;
          case CommandId(ControlId::Btn_Traitement2):
            Btn_Traitement2Click(sender);
            return 0;
          default:
            break;
        }
        // Tab enters Rd_Jeu at its checked item.
        for (const HWND item : Rd_JeuItems) {
          const bool checked = ::SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED;
          const LONG_PTR style = ::GetWindowLongPtrW(item, GWL_STYLE);
          ::SetWindowLongPtrW(item, GWL_STYLE, checked ? style | WS_TABSTOP : style & ~WS_TABSTOP);
        }
      }
      return 0;
    case WM_NEXTDLGCTL:
      // The text box hands Tab on this way, as it does in a dialog.
      if (LOWORD(lparam) != FALSE) {
        ::SetFocus(reinterpret_cast<HWND>(wparam));
      } else {
        ::SetFocus(::GetNextDlgTabItem(window, ::GetFocus(), wparam != 0));
      }
      return 0;
    case WM_DPICHANGED:
      // Moved to a monitor of another scale, or the scale changed: the new resolution is the
      // message's own (a query may still give the old one).
      ChangeDpi(LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_SETTINGCHANGE:
      // The regional settings changed: later commands use the new decimal symbol.
      if (lparam != 0 && std::wcscmp(reinterpret_cast<const wchar_t*>(lparam), L"intl") == 0) {
        session_.RereadDecimalSeparator();
      }
      return 0;
    case WM_ACTIVATE:
      // The focus comes back where it was when the window is active again (after a box).
      if (LOWORD(wparam) == WA_INACTIVE) {
        const HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(window, focus)) last_focus_ = focus;
      } else if (last_focus_ != nullptr) {
        ::SetFocus(last_focus_);
      }
      return 0;
    case WM_ENDSESSION:
      // The system closes the program: the session ends, or an installer asks it to close to
      // replace its files (the Restart Manager). Nothing is saved.
      if (wparam != FALSE) ::DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      handle_ = nullptr;
      ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      if (quit_on_close_) ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace win32
