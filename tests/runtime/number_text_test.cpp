#include "runtime/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct Row {
  double value;
  const char* text;  // with "." as the separator
};

// Expected texts worked out by hand from the two-stage rounding (18 digits, then 15 with a 16th
// digit of 5 or more rounding up) and the fixed/exponent switch.
const Row kRows[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {-1511.223, "-1511.223"},
    {0.294, "0.294"},
    {1200, "1200"},
    {13127, "13127"},
    {0.0001234, "0.0001234"},
    {0.00001234, "1.234E-5"},
    {2.0 / 3.0, "0.666666666666667"},
    {1.0 / 3.0, "0.333333333333333"},
    {0.1 + 0.2, "0.3"},
    {1e14 + 1, "100000000000001"},
    {1e15, "1E15"},
    {1e15 + 2, "1E15"},
    {1.5e20, "1.5E20"},
    {1e300, "1E300"},
    {-1.5e-10, "-1.5E-10"},
    // Edges of fixed notation: the rounded magnitude decides, not the double.
    {0.0001, "0.0001"},
    {9.999999999999999e-05, "0.0001"},
    {9.9999e-05, "9.9999E-5"},
    {999999999999999.4, "999999999999999"},
    {999999999999999.5, "1E15"},
    {123456789012345.67, "123456789012346"},
    // The first stage rounds ...4996... up to ...500, which the second stage then rounds up: a
    // single rounding to 15 digits would end in 4.
    {139772.0262093645, "139772.026209365"},
    // Extremes of the double range, normal and subnormal.
    {DBL_MAX, "1.79769313486232E308"},
    {-DBL_MAX, "-1.79769313486232E308"},
    {DBL_MIN, "2.2250738585072E-308"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    {std::numeric_limits<double>::infinity(), "INF"},
    {-std::numeric_limits<double>::infinity(), "-INF"},
    {std::numeric_limits<double>::quiet_NaN(), "NAN"},
};

TEST(NumberText, MatchesTheTableWithEitherSeparator) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(rt::NumberText(row.value, '.'), row.text);
    std::string comma = row.text;
    std::replace(comma.begin(), comma.end(), '.', ',');
    EXPECT_EQ(rt::NumberText(row.value, ','), comma);
  }
}

// The two stages of the rounding, each row on a value whose text another rounding changes. The
// digits after the 15th are those of the exact binary value. None of these values has a shortest
// round-trip text of 15 digits or fewer, so each takes the full two-stage rounding, not the
// shortcut for short texts.
TEST(NumberText, TwoStageRounding) {
  const struct {
    double value;
    const char* text;
    const char* why;
  } rows[] = {
      {0x1.11670cc9b6f2bp+9, "546.805077757197",
       "digits 16 on are 4999879...: the first stage makes them 500, which rounds the 15th up; "
       "rounded once to 15 digits it would end in 6"},
      {0x1.06e0d229d5fb4p+7, "131.439103419657",
       "digits 16 on are 4992...: 18 digits keep 499, which leaves the 15th; a first stage of 17 "
       "digits would round 49|9 to 50 and the 15th up, to 8"},
      {0x1.e45427a0f2a02p+9, "968.657459372015",
       "digits 16 on are 5003...: the first stage gives exactly 500 after an even 15th digit, 4, "
       "which a 16th digit of 5 raises; halves to even there would keep 4"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(rt::NumberText(row.value, '.'), row.text);
  }
}

TEST(NumberText, NeverWritesPastItsRoom) {
  // The longest texts: a negative value with 15 digits and a three-digit negative exponent.
  for (double v : {-1.23456789012345e-300, -DBL_MAX, -std::numeric_limits<double>::denorm_min(),
                   -0.000123456789012345}) {
    char buf[rt::kNumberTextMax];
    const char* end = rt::NumberText(v, ',', buf);
    EXPECT_LE(end - buf, static_cast<std::ptrdiff_t>(rt::kNumberTextMax));
  }
}

}  // namespace
