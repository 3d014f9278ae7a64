// Reglin.exe: the window of the program on Windows, over the same core as on Linux.
#include <string>

#include "win32/system.h"
#include "win32/text.h"
#include "win32/tf_princ.h"
#include "window/title.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int show_command) {
  // The title, caption of the error boxes, comes from the program file's name ("Reglin").
  std::wstring path(MAX_PATH, L'\0');
  DWORD size = 0;
  while ((size = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
         path.size()) {
    path.resize(path.size() * 2);
  }
  path.resize(size);
  const std::wstring title = win32::Wide(window::ApplicationTitle(win32::Utf8(path)));

  win32::TF_Princ form(title);
  win32::F_Princ = &form;
  form.Show(show_command);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (form.TranslateDialogMessage(message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  win32::F_Princ = nullptr;
  return 0;
}
