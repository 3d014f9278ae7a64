#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "win32/system.h"
#include "win32/tf_princ.h"

// What the Win32 window tests share: a shown window in a fresh current directory, clicks,
// message boxes seen and closed from the test, and the text box's lines.
namespace win32_tests {

// The window as the program makes it, with "Reglin" as the title; shown and active.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A window of other options in place of the default one.
  void Remake(win32::TF_Princ::Options options);

  win32::TF_Princ& form() { return *form_; }

 private:
  std::unique_ptr<support::TempDir> dir_;
  std::unique_ptr<win32::TF_Princ> form_;
};

// Handles the messages waiting for this thread.
void Pump();
// Presses a button (or a radio item) as a click would.
void Click(HWND button);
// A key pressed and released on the focused control, through the window's keyboard handling.
void PressKey(win32::TF_Princ& form, WPARAM key);

std::string TextOf(HWND window);
// Memo1's text cut at its CR LF line ends.
std::vector<std::string> MemoLines(win32::TF_Princ& form);

// What a message box showed; filled by CloseNextBox.
struct SeenBox {
  bool seen = false;
  std::string caption;
  std::string text;
  HICON icon = nullptr;
  int buttons = 0;  // push buttons in the box
  std::vector<std::string> memo_while_shown;
};

// The next message box this thread shows is read into seen and closed with OK.
void CloseNextBox(win32::TF_Princ& form, SeenBox& seen);

}  // namespace win32_tests
