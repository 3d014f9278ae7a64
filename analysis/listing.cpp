/*
 * Writes point lines into the object's own buffer: a space, the label, a tab, then the value's
 * number text. Each call overwrites the line the last call returned.
 */
#include "analysis/listing.h"

#include <charconv>

namespace analysis {

std::string_view PointLine::IntegerLabelled(std::int32_t label, double value) {
  buffer_[0] = ' ';
  return Finish(std::to_chars(buffer_ + 1, buffer_ + 1 + rt::kNumberTextMax, label).ptr, value);
}

std::string_view PointLine::NumberTextLabelled(double label, double value) {
  buffer_[0] = ' ';
  return Finish(rt::NumberText(label, separator_, buffer_ + 1), value);
}

std::string_view PointLine::Finish(char* label_end, double value) {
  *label_end = '\t';
  // The returned view runs from the leading space to the end of the value's text.
  char* end = rt::NumberText(value, separator_, label_end + 1);
  return std::string_view(buffer_, static_cast<std::size_t>(end - buffer_));
}

}  // namespace analysis
