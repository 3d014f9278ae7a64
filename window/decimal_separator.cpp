#include "window/decimal_separator.h"

#include <utility>

namespace window {

char DecimalSeparatorOf(std::string_view symbol) {
  if (symbol.size() != 1) return '.';
  const char c = symbol.front();
  // Printable ASCII only: a control character, a blank or a digit would make the number
  // unreadable.
  if (c <= ' ' || c >= 0x7F || (c >= '0' && c <= '9')) return '.';
  return c;
}

DecimalSeparator::DecimalSeparator(Source source)
    : source_(std::move(source)), value_(DecimalSeparatorOf(source_())) {}

void DecimalSeparator::Reread() { value_ = DecimalSeparatorOf(source_()); }

}  // namespace window
