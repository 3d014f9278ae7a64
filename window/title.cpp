#include "window/title.h"

#include <cstddef>

namespace window {
namespace {

// The lower-case form of an upper-case letter that the rule lowers, or 0.
char32_t LowerOf(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7') return c + 0x20;
  switch (c) {
    case U'\u0152':  // Œ
    case U'\u0160':  // Š
    case U'\u017D':  // Ž
      return c + 1;
    case U'\u0178':  // Ÿ
      return U'\u00FF';
    default:
      return 0;
  }
}

// The length of the well-formed UTF-8 sequence at the start of text, and its code point; a byte
// that starts no such sequence counts as a sequence of one, with no code point.
std::size_t Decode(std::string_view text, char32_t& code_point) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  code_point = 0;
  std::size_t length = 0;
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return 1;
  }
  if (text.size() < length) return 1;
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 1;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    return 1;
  }
  code_point = value;
  return length;
}

void Encode(char32_t c, std::string& out) {
  // Only letters below U+0800 are ever lowered, so two bytes are enough.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ApplicationTitle(std::string_view program_file) {
  std::string_view name = program_file;
  if (const std::size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  name = name.substr(0, name.find('.'));

  std::string title;
  title.reserve(name.size());
  bool first = true;
  while (!name.empty()) {
    char32_t c = 0;
    const std::size_t length = Decode(name, c);
    const char32_t lower = first ? 0 : LowerOf(c);
    if (lower != 0) {
      Encode(lower, title);
    } else {
      title += name.substr(0, length);
    }
    name.remove_prefix(length);
    first = false;
  }
  return title;
}

}  // namespace window
