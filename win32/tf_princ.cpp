#include "win32/tf_princ.h"

#include <commctrl.h>

#include <cwchar>
#include <string>

#include "win32/controls.h"
#include "win32/locale.h"
#include "win32/text.h"
#include "window/placement.h"

namespace win32 {

TF_Princ* F_Princ = nullptr;

namespace {

using window::ControlId;

constexpr wchar_t kClassName[] = L"TF_Princ";
// The icon in the program's resources (reglin.rc).
constexpr int kIconId = 1;

void RegisterFormClass(HINSTANCE instance, WNDPROC window_proc) {
  WNDCLASSEXW form_class{};
  form_class.cbSize = sizeof(form_class);
  form_class.lpfnWndProc = window_proc;
  form_class.hInstance = instance;
  form_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  form_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form_class.lpszClassName = kClassName;
  form_class.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
  form_class.hIconSm = form_class.hIcon;
  ::RegisterClassExW(&form_class);
}

int ScreenDpi() {
  const HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// The resolution of the monitor the window is on (Windows 10 1607 and later), else the screen's.
// Looked up by name: an import would stop the program from starting on older systems.
int WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  const auto get_dpi_for_window = reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  const int dpi = get_dpi_for_window != nullptr ? static_cast<int>(get_dpi_for_window(window)) : 0;
  return dpi > 0 ? dpi : ScreenDpi();
}

// 8 points: 11 pixels high at 96 pixels per inch, 16 at 144.
HFONT WindowFont(int dpi) {
  return ::CreateFontW(-::MulDiv(window::kFont.points, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       Wide(window::kFont.family).c_str());
}

}  // namespace

TF_Princ::TF_Princ(std::wstring application_title, Options options)
    : title_(std::move(application_title)),
      quit_on_close_(options.quit_on_close),
      dpi_(options.dpi > 0 ? options.dpi : ScreenDpi()),
      session_(options.decimal_symbol ? std::move(options.decimal_symbol)
                                      : window::DecimalSeparator::Source(&UserDecimalSymbol)) {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  static const bool registered = [instance] {
    // The themed controls of comctl32 version 6, which the manifest asks for.
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&classes);
    RegisterFormClass(instance, &WindowProc);
    return true;
  }();
  (void)registered;
  window::Rect place = OuterPlace();
  // WindowProc finds this object from the first message on (WM_NCCREATE).
  handle_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, Wide(window::kCaption).c_str(),
                              WS_OVERLAPPEDWINDOW, place.left, place.top, place.width, place.height,
                              nullptr, nullptr, instance, this);
  // The window is aware of each monitor's resolution (the manifest says so): it takes that of
  // the monitor it opens on, which may not be the system's.
  if (options.dpi <= 0) {
    const int dpi = WindowDpi(handle_);
    if (dpi != dpi_) {
      dpi_ = dpi;
      place = OuterPlace();
      ::SetWindowPos(handle_, nullptr, place.left, place.top, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (font_ == nullptr) font_ = WindowFont(dpi_);
  ::SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  CreateControls();
  memo_ = std::make_unique<MemoAdapter>(Memo1);
  message_box_ = std::make_unique<MessageBoxAdapter>(handle_, title_);
  error_box_ = std::make_unique<MessageBoxAdapter>(handle_, title_, MB_ICONERROR);
  FormCreate(handle_);
}

TF_Princ::~TF_Princ() {
  if (handle_ != nullptr) {
    ::SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    ::DestroyWindow(handle_);
  }
  ::DeleteObject(font_);
}

int TF_Princ::Scaled(int pixels_at_96) const { return ::MulDiv(pixels_at_96, dpi_, 96); }

window::Rect TF_Princ::OuterPlace() const {
  const window::Rect& stored = window::kWindowRect;
  const window::Rect scaled{Scaled(stored.left), Scaled(stored.top), Scaled(stored.width),
                            Scaled(stored.height)};
  // The screen's free area, without the taskbar: a small screen, or a large scale, would
  // otherwise leave part of the window, "Quitter" included, out of reach.
  RECT work;
  if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return scaled;
  return window::KeptOnScreen(
      scaled, {work.left, work.top, work.right - work.left, work.bottom - work.top});
}

void TF_Princ::CreateControls() {
  const Scale scale{dpi_};
  // Made in the stored tab order, which the dialog keyboard follows. The label, which takes no
  // tab stop, goes just before the text box: screen readers name an edit box after the static
  // text that comes before it in the window order.
  for (const ControlId id : window::TabOrder()) {
    if (id == ControlId::Memo1) {
      Label1 = CreateControl(handle_, window::ControlOf(ControlId::Label1), scale, font_);
    }
    const window::Control& control = window::ControlOf(id);
    const HWND made = CreateControl(handle_, control, scale, font_);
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
        CreateRadioItems(handle_, control, scale, font_, Rd_JeuItems);
        break;
      case ControlId::Label1:
        break;
    }
  }
  ::SendMessageW(Rd_JeuItems[window::kInitialItemIndex], BM_SETCHECK, BST_CHECKED, 0);
  last_focus_ = Btn_Traitement;
}

void TF_Princ::ChangeDpi(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  const HFONT old_font = font_;
  font_ = WindowFont(dpi_);
  const Scale scale{dpi_};
  ::SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  const auto place = [this](HWND control, const RECT& rect) {
    if (control == nullptr) return;
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    ::SetWindowPos(control, nullptr, rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  };
  for (const window::Control& control : window::kControls) {
    place(Control(control.id), ControlPlace(handle_, control, scale, font_));
  }
  const window::Control& group = window::ControlOf(ControlId::Rd_Jeu);
  for (std::size_t i = 0; i < Rd_JeuItems.size(); ++i) {
    place(Rd_JeuItems[i], RadioItemPlace(handle_, group, scale, font_, static_cast<int>(i)));
  }
  // No control holds the old font any more.
  if (old_font != nullptr) ::DeleteObject(old_font);
  // Where Windows says, as it is: keeping the stored place on the screen is for the start only,
  // and would pull the window back from the monitor the user is moving it to.
  ::SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ::InvalidateRect(handle_, nullptr, TRUE);
}

void TF_Princ::Show(int show_command) {
  ::ShowWindow(handle_, show_command);
  ::UpdateWindow(handle_);
  ::SetFocus(Btn_Traitement);
}

HWND TF_Princ::Control(ControlId id) const { return window::ControlOfForm<HWND>(*this, id); }

std::int32_t TF_Princ::ItemIndex() const {
  for (std::size_t i = 0; i < Rd_JeuItems.size(); ++i) {
    if (::SendMessageW(Rd_JeuItems[i], BM_GETCHECK, 0, 0) == BST_CHECKED) {
      return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

// Nothing to prepare: the store starts all zero and no series is loaded before the first click.
void TF_Princ::FormCreate(HWND /*Sender*/) {}

void TF_Princ::Btn_TraitementClick(HWND /*Sender*/) { Run(window::Command::Traitement); }

void TF_Princ::Btn_CloseClick(HWND /*Sender*/) { ::SendMessageW(handle_, WM_CLOSE, 0, 0); }

void TF_Princ::Btn_Traitement2Click(HWND /*Sender*/) { Run(window::Command::Traitement2); }

void TF_Princ::Run(window::Command command) {
  session_.Run(command, ItemIndex(), {*memo_, *message_box_, *error_box_});
}

bool TF_Princ::TranslateDialogMessage(MSG& message) {
  if (handle_ == nullptr) return false;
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
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // The label, the group box and its radio items, and the buttons' corners stand on the
      // window's own background, whatever the defaults of the theme would give.
      const auto dc = reinterpret_cast<HDC>(wparam);
      ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
      ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    }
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
