#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "analysis/store.h"
#include "win32/memo_adapter.h"
#include "win32/message_box_adapter.h"
#include "win32/system.h"
#include "window/decimal_separator.h"
#include "window/layout.h"
#include "window/session.h"

namespace win32 {

// The program's one window, drawn with the system's own controls at the places of the stored
// layout (window/layout.h), scaled from 96 pixels per inch to its monitor's. Its clicks go the
// shared road of window/session.h.
class TF_Princ {
 public:
  struct Options {
    int dpi = 0;  // pixels per inch to lay out for; 0 for those of the monitor it opens on
    // The regional settings' decimal symbol, read at start and on each change of them.
    window::DecimalSeparator::Source decimal_symbol;
    // Closing the window ends the message loop (the program); tests keep their own loop going.
    bool quit_on_close = true;
  };

  // Creates the window, hidden; the title is the caption of the error and message boxes.
  TF_Princ(std::wstring application_title, Options options);
  explicit TF_Princ(std::wstring application_title) : TF_Princ(std::move(application_title), {}) {}
  ~TF_Princ();
  TF_Princ(const TF_Princ&) = delete;
  TF_Princ& operator=(const TF_Princ&) = delete;

  // Null once the window is closed.
  HWND handle() const { return handle_; }
  void Show(int show_command);

  // The controls, owned by the window as its child windows. Rd_Jeu is the group box around
  // its items.
  HWND Btn_Traitement = nullptr;
  HWND Memo1 = nullptr;
  HWND Label1 = nullptr;
  HWND Btn_Close = nullptr;
  HWND Btn_Traitement2 = nullptr;
  HWND Rd_Jeu = nullptr;
  std::array<HWND, std::size(window::kDataSetItems)> Rd_JeuItems{};

  // The control that stands for this row of the stored layout.
  HWND Control(window::ControlId id) const;
  // The checked item of Rd_Jeu, -1 when none is.
  std::int32_t ItemIndex() const;

  void FormCreate(HWND Sender);
  void Btn_TraitementClick(HWND Sender);
  void Btn_CloseClick(HWND Sender);
  void Btn_Traitement2Click(HWND Sender);

  // The keyboard of a dialog (Tab, the arrows in Rd_Jeu) plus Enter on the focused button.
  // True when the message was the window's and needs no more handling.
  bool TranslateDialogMessage(MSG& message);

  void SetDataSets(window::Session::DataSets data_sets) {
    session_.SetDataSets(std::move(data_sets));
  }
  analysis::Store& store() { return session_.store(); }
  char decimal_separator() const { return session_.decimal_separator(); }
  int dpi() const { return dpi_; }
  HFONT font() const { return font_; }
  // A stored measure at this window's resolution.
  int Scaled(int pixels_at_96) const;
  // The stored outer rectangle at this resolution, kept on the free area of its monitor.
  window::Rect OuterPlace() const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // Makes the controls in the stored tab order, with no size and no font yet.
  void CreateControls();
  // Gives every control the window's font and its place at the window's resolution, all moved
  // at once and none redrawn: at the start, and at each change of resolution.
  void LayOut();
  // Lays the window out again at a new resolution, in the outer rectangle Windows suggests.
  void ChangeDpi(int dpi, const RECT& suggested);
  void Run(window::Command command);

  const std::wstring title_;
  const bool quit_on_close_;
  int dpi_;
  HWND handle_ = nullptr;
  HFONT font_ = nullptr;
  HWND last_focus_ = nullptr;
  window::Session session_;
  std::unique_ptr<MemoAdapter> memo_;
  std::unique_ptr<MessageBoxAdapter> message_box_;
  std::unique_ptr<MessageBoxAdapter> error_box_;
};

// The program's one window, set while it runs.
extern TF_Princ* F_Princ;

}  // namespace win32
