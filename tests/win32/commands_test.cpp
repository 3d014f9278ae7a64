// The buttons of the Win32 window: both commands on both data sets, each filling the text box in
// one message; the error box after the lines so far; the box of "Traitement 2" when no points
// are aligned; "Quitter" and the other roads that end the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>

#include "analysis/load_series.h"
#include "tests/support/file_bytes.h"
#include "tests/support/listings.h"
#include "tests/win32/window_fixture.h"

namespace win32_tests {
namespace {

// Counts the messages that change Memo1's text while it is subclassed.
struct TextMessages {
  int set_text = 0;
  int replace_selection = 0;
};
TextMessages g_counted;
WNDPROC g_edit_proc = nullptr;

LRESULT CALLBACK CountingProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_SETTEXT) ++g_counted.set_text;
  if (message == EM_REPLACESEL) ++g_counted.replace_selection;
  return ::CallWindowProcW(g_edit_proc, edit, message, wparam, lparam);
}

TEST_F(WindowTest, BothCommandsOnBothDataSetsFillTheTextBoxInOneMessage) {
  g_edit_proc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(form().Memo1, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
  const struct {
    int item;
    bool second;  // "Traitement 2"
    const listings::Listing& listing;
  } rows[] = {
      {1, false, listings::kJeu2Traitement},
      {0, false, listings::kJeu1Traitement},
      {1, true, listings::kJeu2Traitement2},
      {0, true, listings::kJeu1Traitement2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    SCOPED_TRACE(row.second ? "Traitement 2" : "Traitement");
    Click(form().Rd_JeuItems[static_cast<std::size_t>(row.item)]);
    EXPECT_EQ(form().ItemIndex(), row.item);
    g_counted = {};
    Click(row.second ? form().Btn_Traitement2 : form().Btn_Traitement);
    EXPECT_TRUE(listings::Matches(row.listing, MemoLines(form())));
    EXPECT_EQ(g_counted.set_text, 1);
    EXPECT_EQ(g_counted.replace_selection, 0);
    if (!row.second) {
      EXPECT_EQ(support::ReadBytes("Resultats.txt"), listings::FileText(MemoLines(form())));
    }
  }
  ::SetWindowLongPtrW(form().Memo1, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_edit_proc));
}

// 0, 1, 2, ... with points 10 and 11 equal: "Traitement" stops in window 10, after the header and
// the line of point 1.
void LoadEqualNeighbours(std::int32_t& count, std::span<double> values) {
  count = 20;
  for (std::int32_t k = 1; k <= count; ++k) values[k] = k < 10 ? k : k - 1;
}

TEST_F(WindowTest, TheErrorBoxComesAfterTheLinesSoFar) {
  const struct {
    const char* name;
    bool directory;  // a directory named Resultats.txt
    std::vector<std::string> memo;
    const char* text;
  } rows[] = {
      {"a directory in the results file's place", true, {"avant"}, "Accès au fichier refusé."},
      {"equal neighbours",
       false,
       {"Point\tX", " 1\t0"},
       "Opération en virgule flottante incorrecte."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ::SetWindowTextW(form().Memo1, L"avant");
    if (row.directory) {
      std::filesystem::create_directory("Resultats.txt");
    } else {
      form().SetDataSets([](std::int32_t) { return analysis::Loader(LoadEqualNeighbours); });
    }
    SeenBox seen;
    CloseNextBox(form(), seen);
    Click(form().Btn_Traitement);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.caption, "Reglin");
    EXPECT_EQ(seen.text, row.text);
    EXPECT_EQ(seen.icon, ::LoadIconW(nullptr, IDI_ERROR));
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.memo_while_shown, row.memo);
    EXPECT_EQ(MemoLines(form()), row.memo);
    std::filesystem::remove_all("Resultats.txt");
  }
  // The window carries on.
  form().SetDataSets(&analysis::DataSetLoader);
  Click(form().Btn_Traitement);
  EXPECT_TRUE(listings::Matches(listings::kJeu1Traitement, MemoLines(form())));
}

// Values k * k: no two neighbouring chords come within 0.01 of each other.
void LoadSquares(std::int32_t& count, std::span<double> values) {
  count = 20;
  for (std::int32_t k = 1; k <= count; ++k) values[k] = static_cast<double>(k) * k;
}

TEST_F(WindowTest, NoAlignedPointsIsShownAndNotedBelowTheText) {
  ::SetWindowTextW(form().Memo1, L"avant");
  form().SetDataSets([](std::int32_t) { return analysis::Loader(LoadSquares); });
  for (const int press : {1, 2}) {
    SCOPED_TRACE(press);
    SeenBox seen;
    CloseNextBox(form(), seen);
    Click(form().Btn_Traitement2);
    ASSERT_TRUE(seen.seen);
    EXPECT_EQ(seen.caption, "Reglin");
    EXPECT_EQ(seen.text, "Impossible de trouver des points alignés");
    EXPECT_EQ(seen.icon, nullptr);
    EXPECT_EQ(seen.buttons, 1);
  }
  EXPECT_EQ(MemoLines(form()),
            (std::vector<std::string>{"avant", "Pas de segments ...", "Pas de segments ..."}));
}

// The roads that end the program: "Quitter", the close box and Alt+F4 (both the window menu's
// Close), and the system closing it (the end of the session, or an installer that asks the
// programs holding its files to close, through the Restart Manager).
TEST_F(WindowTest, QuitterTheCloseBoxAltF4AndTheSystemEndTheLoopWithZero) {
  struct Row {
    const char* name;
    void (*close)(win32::TF_Princ& form);
  };
  const Row rows[] = {
      {"Quitter", [](win32::TF_Princ& form) { ::SendMessageW(form.Btn_Close, BM_CLICK, 0, 0); }},
      {"the close box",
       [](win32::TF_Princ& form) { ::SendMessageW(form.handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"Alt+F4",
       [](win32::TF_Princ& form) {
         // Bit 29: Alt is down. The key goes to the focused control, as the keyboard sends it.
         MSG key{::GetFocus(),
                 WM_SYSKEYDOWN,
                 VK_F4,
                 1 | (LPARAM{1} << 29),
                 static_cast<DWORD>(::GetMessageTime()),
                 {}};
         if (!form.TranslateDialogMessage(key)) {
           ::TranslateMessage(&key);
           ::DispatchMessageW(&key);
         }
       }},
      {"the system",
       [](win32::TF_Princ& form) {
         ASSERT_NE(::SendMessageW(form.handle(), WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP), 0);
         ::SendMessageW(form.handle(), WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Remake({.dpi = 96, .decimal_symbol = {}, .quit_on_close = true});
    const HWND handle = form().handle();
    row.close(form());
    // What the system posts on the way (Alt+F4's Close) is handled, up to the end of the loop.
    bool quit = false;
    WPARAM exit_code = 1;
    MSG message;
    while (!quit && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      quit = message.message == WM_QUIT;
      if (quit) {
        exit_code = message.wParam;
      } else {
        ::DispatchMessageW(&message);
      }
    }
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_EQ(form().handle(), nullptr);
    ASSERT_TRUE(quit);
    EXPECT_EQ(exit_code, 0u);
  }
}

}  // namespace
}  // namespace win32_tests
