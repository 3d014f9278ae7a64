#pragma once

#include <string>
#include <string_view>

#include "analysis/ui.h"

namespace window {

// The text box as the commands see it. Laying the text out once per line would cost far more
// than the command itself on a long listing, and the window cannot repaint while a command runs
// anyway; so the lines are gathered here and handed to the text box at once by Flush(), which
// the window calls when the command ends or an error stops it (and before any box it shows).
//
// Each toolkit's text box derives from this and says how to replace its text and how to add
// lines below it, and which line separator it wants.
class MemoBuffer : public analysis::Memo {
 public:
  explicit MemoBuffer(std::string_view line_separator) : separator_(line_separator) {}

  void Clear() final;
  void Add(std::string_view line) final;

  // Hands over what the command did since the last call: after a Clear() the gathered lines
  // replace the text box's text, otherwise they go below it. Nothing happened, nothing is done.
  void Flush();

 protected:
  // The text box's whole text becomes this text (UTF-8, lines joined by the separator).
  virtual void ReplaceText(std::string_view text) = 0;
  // These lines (UTF-8, joined by the separator, never empty of lines) go below the text box's
  // text, starting a line of their own unless the text box is empty.
  virtual void AppendLines(std::string_view text) = 0;

 private:
  const std::string separator_;
  bool cleared_ = false;
  // The gathered lines, joined by the separator. Its room is kept from one command to the next.
  std::string pending_;
  int pending_lines_ = 0;
};

}  // namespace window
