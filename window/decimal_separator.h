#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace window {

// The decimal separator of the number texts, from the decimal symbol of the user's locale
// (UTF-8). The core writes it as one byte, so a symbol that is not one printable ASCII character
// (an Arabic locale's U+066B, say), or that is a digit or a blank, gives ".", as does one that
// cannot be read (empty).
char DecimalSeparatorOf(std::string_view symbol);

// The separator as read at start-up, kept until Reread(): the window rereads it when the system
// announces a change of the locale, so that every line of one command uses the same one. The
// source gives the locale's decimal symbol; tests hand in one of their own.
class DecimalSeparator {
 public:
  using Source = std::function<std::string()>;

  explicit DecimalSeparator(Source source);

  char value() const { return value_; }
  void Reread();

 private:
  Source source_;
  char value_;
};

}  // namespace window
