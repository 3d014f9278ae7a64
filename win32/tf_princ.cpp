#include "win32/tf_princ.h"

#include <commctrl.h>

#include <string>

#include "win32/locale.h"
#include "win32/screen.h"
#include "win32/text.h"

// The window and its commands. Its layout and scale are in tf_princ_layout.cpp, its messages
// and keyboard in tf_princ_messages.cpp.
namespace win32 {

TF_Princ* F_Princ = nullptr;

namespace {

constexpr wchar_t kClassName[] = L"TF_Princ";
// The icon in the program's resources (win32/reglin.rc.in).
constexpr int kIconId = 1;

void RegisterFormClass(HINSTANCE instance, WNDPROC window_proc) {
  WNDCLASSEXW form_class{};
  form_class.cbSize = sizeof(form_class);
  form_class.lpfnWndProc = window_proc;
  form_class.hInstance = instance;
  form_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  form_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form_class.lpszClassName = kClassName;
  // The icon's images of the system's two sizes: at 96 dpi the 32 x 32 picture in 16 colours for
  // the window, and the 16 x 16 one drawn for that size in the title bar, not a reduction.
  form_class.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
  form_class.hIconSm = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(kIconId),
                                                       IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                       ::GetSystemMetrics(SM_CYSMICON), 0));
  ::RegisterClassExW(&form_class);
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
  // The window's place is set, once: from here on it is the user's. Only a change of scale moves
  // the window again, to where Windows suggests (ChangeDpi).
  CreateControls();
  LayOut();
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

void TF_Princ::Show(int show_command) {
  ::ShowWindow(handle_, show_command);
  ::UpdateWindow(handle_);
  ::SetFocus(Btn_Traitement);
}

HWND TF_Princ::Control(window::ControlId id) const {
  return window::ControlOfForm<HWND>(*this, id);
}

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

}  // namespace win32
