// The keyboard of the Win32 window: the stored tab order, the arrows in Rd_Jeu, Enter on the
// focused button and in the text box, Escape that does nothing.

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/listings.h"
#include "tests/win32/window_fixture.h"

namespace win32_tests {
namespace {

// Screen readers name an edit box after the static text just before it in the window order.
TEST_F(WindowTest, TheLabelComesJustBeforeTheTextBox) {
  EXPECT_EQ(::GetWindow(form().Memo1, GW_HWNDPREV), form().Label1);
}

TEST_F(WindowTest, TabFollowsTheStoredOrder) {
  ::SetFocus(form().Btn_Traitement);
  const HWND order[] = {form().Memo1, form().Btn_Close, form().Btn_Traitement2,
                        form().Rd_JeuItems[0], form().Btn_Traitement};
  for (const HWND next : order) {
    PressKey(form(), VK_TAB);
    EXPECT_EQ(::GetFocus(), next) << TextOf(next);
  }
}

TEST_F(WindowTest, ArrowsMoveInTheRadioGroupAndTabEntersAtTheCheckedItem) {
  ::SetFocus(form().Rd_JeuItems[0]);
  PressKey(form(), VK_RIGHT);
  EXPECT_EQ(::GetFocus(), form().Rd_JeuItems[1]);
  EXPECT_EQ(form().ItemIndex(), 1);
  PressKey(form(), VK_LEFT);
  EXPECT_EQ(::GetFocus(), form().Rd_JeuItems[0]);
  EXPECT_EQ(form().ItemIndex(), 0);
  PressKey(form(), VK_DOWN);
  EXPECT_EQ(form().ItemIndex(), 1);
  ::SetFocus(form().Btn_Traitement2);
  PressKey(form(), VK_TAB);
  EXPECT_EQ(::GetFocus(), form().Rd_JeuItems[1]);
}

TEST_F(WindowTest, EnterPressesTheFocusedButtonAndBreaksALineInTheTextBox) {
  ::SetFocus(form().Btn_Traitement2);
  PressKey(form(), VK_RETURN);
  EXPECT_TRUE(listings::Matches(listings::kJeu1Traitement2, MemoLines(form())));
  ::SetFocus(form().Btn_Traitement);
  PressKey(form(), VK_RETURN);
  EXPECT_TRUE(listings::Matches(listings::kJeu1Traitement, MemoLines(form())));

  // A held key repeats its key-down (bit 30 set): the button is pressed once per stroke.
  ::SetWindowTextW(form().Memo1, L"typed");
  ::SetFocus(form().Btn_Traitement);
  MSG repeat{::GetFocus(),
             WM_KEYDOWN,
             VK_RETURN,
             1 | (LPARAM{1} << 30),
             static_cast<DWORD>(::GetMessageTime()),
             {}};
  EXPECT_TRUE(form().TranslateDialogMessage(repeat));
  EXPECT_EQ(TextOf(form().Memo1), "typed");

  ::SetWindowTextW(form().Memo1, L"ab");
  ::SetFocus(form().Memo1);
  ::SendMessageW(form().Memo1, EM_SETSEL, 1, 1);
  PressKey(form(), VK_RETURN);
  EXPECT_EQ(TextOf(form().Memo1), "a\r\nb");
  EXPECT_EQ(::GetFocus(), form().Memo1);
}

// The window has no cancel button: Escape leaves it open, with its text, focus and selection,
// wherever the focus is. The text box is where it mattered: a multi-line edit control under the
// dialog keyboard closes its parent on Escape.
TEST_F(WindowTest, EscapeClosesNothingWhateverHasTheFocus) {
  const HWND handle = form().handle();
  ::SetWindowTextW(form().Memo1, L"typed\r\nlines");
  const HWND focused[] = {form().Btn_Traitement,  form().Memo1,          form().Btn_Close,
                          form().Btn_Traitement2, form().Rd_JeuItems[0], form().Rd_JeuItems[1]};
  for (const HWND control : focused) {
    SCOPED_TRACE(TextOf(control));
    ::SetFocus(control);
    const std::int32_t item = form().ItemIndex();
    PressKey(form(), VK_ESCAPE);
    ASSERT_EQ(form().handle(), handle);
    EXPECT_TRUE(::IsWindowVisible(handle));
    EXPECT_EQ(TextOf(form().Memo1), "typed\r\nlines");
    EXPECT_EQ(::GetFocus(), control);
    EXPECT_EQ(form().ItemIndex(), item);
  }
}

}  // namespace
}  // namespace win32_tests
