// Every place where the arithmetic of the commands fixes an order, a precision or a rounding,
// each held by a row below that fails under the alternative, or stated to be an equivalence.
//
// The processor's rules (runtime/extended.h): intermediates carry a 64-bit significand, round to
// nearest with halves to even, and round to double where they are stored. "In 64 bits" below
// means formed with that significand; "stored" means rounded to double.
//
//  1. The step difference dX = X(p) - X(p - 1) of Slope and Slope2, and X(j) - X(i) of Slope3:
//     formed in 64 bits, then stored. Formed in double it is rounded once instead of twice
//     (rows "dX of a step, in double" and "dX of a chord, in double"); kept in 64 bits into the
//     quotient it is not rounded to double at all (row "dX of a step, not stored"). The rank
//     difference dY is a whole number below 2^53: exact in any of these forms (equivalence).
//  2. The quotient dY / dX of Slope, Slope2 and Slope3: in 64 bits, then stored. In double it is
//     rounded once instead of twice (rows "step quotient", "thinned step quotient", "chord
//     quotient").
//  3. The accumulator of Slope and Slope2: for d = 1, 2, ..., b - 1 in this order the quotient
//     plus the accumulator, in 64 bits, stored after each step (the value of Slope(1, 4) below: the
//     steps taken backwards, or the sum kept in 64 bits, give another value). The operand order of
//     each addition is an equivalence (IEEE addition is commutative). The commands only ever pass
//     b = 2, where the accumulator is 0 + q = q exactly and the order, the store and the
//     division by b - 1 = 1 change nothing.
//  4. The division of the accumulator by b - 1: in 64 bits, then stored. In double it gives the
//     same double for every b - 1 whose odd part is below 2048, every window of up to 2049 points:
//     the quotient of a double by an odd d has a tail below its 53rd bit of the form r / d,
//     0 < r < d, which would have to lie within 2^-12 of a half (|2r - d| <= d / 2^11 < 1) for the
//     64-bit rounding to land on a midpoint between doubles; 2r = d is impossible for d odd
//     (equivalence; no window of the commands is longer than 2 points).
//  5. The smoothed slope (S(i - 2) + S(i - 1)) + cur of "Traitement": the two carried slopes
//     first, in 64 bits. Rows "grouping": S(i - 2) + (S(i - 1) + cur), (S(i - 2) + cur) + S(i - 1)
//     and the sums in double each list another point. The program forms it only where its
//     estimate cannot decide (analysis/estimates.h); the estimate is a bound, not this sum: any
//     grouping of its double additions has the same error bound, so none is fixed there.
//  6. The store of the smoothed slope before it is rounded to two decimals (row "smoothed slope
//     stored").
//  7. The rounding to two decimals: f = 1 / (10 x 10) in 64 bits, stored (the double nearest
//     1/100, the same double as the literal 0.01: equivalence, checked below); x / f in 64 bits
//     (row "x / f": x * 100, or f kept in 64 bits, round 0.375 to 0.38); rounded to a whole number
//     with halves to even (row "halves to even"); that number times f in 64 bits, stored (row
//     "hundredths times f": rounded once in double it is one unit off, and a change of one
//     hundredth then passes the threshold).
//  8. The change |smoothed - previous smoothed| against the threshold, the 64-bit value nearest
//     1/100, just below f (row "threshold 1/100 in 64 bits": a change from 0 to f passes it and
//     not f itself). Formed in double the change is the same: two rounded smoothed slopes one
//     hundredth apart, like any two doubles within a factor 2 of each other, have a difference that
//     is exact in double (Sterbenz); two doubles farther apart differ by at least half the larger
//     one, which is near 1/100 only among 0, +-f and +-2f, whose differences f and 2f are exact
//     too, and 3f is far from it (equivalence). The operand order is an equivalence
//     (|a - b| = |b - a|).
//  9. The chord difference s2 - s1 of the thinning search, in 64 bits, against the 64-bit 1/100
//     (rows "chord difference" and "chord threshold"); s1 - s2 is an equivalence (the absolute
//     value is taken).
// 10. The change s - previous of "Traitement 2", in 64 bits, against the 64-bit 1/10, just below
//     the double 0.1 (rows "thinned change" and "threshold 1/10 in 64 bits"); the operand order
//     is an equivalence.
// 11. The label rank + 1 of "Traitement 2", in 64 bits, stored: a whole number below 2^53, exact
//     in any form (equivalence).
// 12. The number text: the magnitude rounded first to 18 significant digits, to nearest, then to
//     15 with a 16th digit of 5 or more rounding up. Held by the rows of
//     tests/runtime/number_text_test.cpp (TwoStageRounding): rounding once to 15 digits, a first
//     stage of 17 digits, and halves to even in the second stage each give another text. A tie
//     in the first stage (a 19th digit of exactly 5, nothing after) only matters to the 15 digits
//     when digits 16 to 18 are 499, where 9 is odd, so halves to even and halves up both give
//     500 (equivalence).
//
// Each row's listing is the slow exact reference's (tests/reference), which forms every step
// itself, and both the program's command and the reference must give it. Every row needs the
// alternative to round differently from the 64-bit arithmetic: a machine without the 64-bit
// format (aarch64: the intermediates are doubles there, runtime/extended.h) computes one of the
// alternatives itself, and the table is skipped there.
//
// The path each row takes in the program: "Traitement" decides a window's rounded slope from a
// double estimate where it lies far from a half, and two counts far apart or equal by the
// counts (analysis/estimates.h); the rows bring the window or the change that matters next to
// its decision, so that it goes the exact way (ExactHundredths, the exact difference in
// ChangedMuch, the exact Slope2 difference in "Traitement 2"). Each row says which.

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "analysis/load_series.h"
#include "analysis/slopes.h"
#include "runtime/extended.h"
#include "tests/analysis/differential.h"
#include "tests/analysis/fixtures.h"
#include "tests/reference/exact_reference.h"
#include "tests/support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

constexpr bool kHas64BitSignificand = LDBL_MANT_DIG == 64;
constexpr const char* kNo64Bits =
    "no 64-bit significand here: the intermediates are doubles, one of the alternatives itself";

enum Command { kTraitement, kTraitement2 };

struct Row {
  const char* what;  // the item of the list above, and the alternative the row catches
  // Why the alternative differs on this series, and the road the program takes to the decision.
  const char* why;
  Command command;
  std::vector<double> points;
  Lines expected;
};

const Row kRows[] = {
    {"5. grouping",
     "Step slopes 2^40, -2^40 and a small s just above 0.005 in turn: summed in the fixed order, a "
     "window whose first two slopes cancel keeps s exactly (one hundredth), the others lose s to "
     "the 64-bit grid at 2^40 (none); either other grouping, or sums in double, loses s in other "
     "windows and lists point 4 instead of 5. Every window goes the exact way: the margin of its "
     "estimate grows with |a| + |b| + |c| = 2^41.",
     kTraitement,
     {0, 0x1.8fffb15b573fp+7, 0x1.8fffb15b5741p+7, 0x1.8fffb15b573fp+7, 0x1.8fffb15b573fp+8,
      0x1.8fffb15b574p+8, 0x1.8fffb15b573fp+8, 0x1.2bffc504816f4p+9, 0x1.2bffc504816fcp+9,
      0x1.2bffc504816f4p+9},
     {"Point\tX", " 1\t0", " 5\t399.9988", " 10\t599.9982"}},
    {"6. smoothed slope stored",
     "Window 12 sums, in 64 bits, to a value on one side of a half hundredth and is stored onto "
     "the other: unstored, window 12 rounds one hundredth off its neighbours and point 10 is "
     "listed. Window 12 lies next to a half and goes the exact way; the others are decided by "
     "their estimates.",
     kTraitement,
     {0,
      -0x1.6776f7747a24ap+5,
      -0x1.435ea610cb96bp+5,
      -0x1.1fccf329b4c3dp+5,
      -0x1.f7598033173a2p+4,
      -0x1.af28dd6bba1e4p+4,
      -0x1.6805779d8c788p+4,
      -0x1.1fc5117d3a2bp+4,
      -0x1.af28dd6bba1e4p+3,
      -0x1.20e211cf5ed2cp+3,
      -0x1.20c28b1d746f9p+2,
      0x1p-50,
      0x1.20665f2524d41p+2,
      0x1.1ec588d26b46ep+3,
      0x1.af26ce61257ebp+3,
      0x1.1facfef9dbf46p+4,
      0x1.66f62b99c862cp+4,
      0x1.af26ce61257eap+4,
      0x1.f740662a6eb3ap+4,
      0x1.1f44c9652d91p+5,
      0x1.435d1ac8dc1efp+5,
      0x1.6769e6ad80b97p+5},
     {"Point\tX", " 1\t0", " 22\t44.9267095141324"}},
    {"2. step quotient",
     "The slope of the step from point 12 to 13 rounds differently once (in double) than twice (64 "
     "bits, then stored), and window 12 lies between the two: in double window 12 rounds one "
     "hundredth off its neighbours and lists point 10. Window 12 goes the exact way, the others by "
     "their estimates.",
     kTraitement,
     {0,
      -0x1.2589130bcd032p+5,
      -0x1.08113df88ee75p+5,
      -0x1.d5ed6152781b2p+4,
      -0x1.9b06a771e56c2p+4,
      -0x1.6016fd4b69348p+4,
      -0x1.25e1e2acc380fp+4,
      -0x1.d5f6519861a3dp+3,
      -0x1.6016fd4b69348p+3,
      -0x1.d759901c3b9acp+2,
      -0x1.d77d5133e1bd4p+1,
      0,
      0x1.d6cc387266383p+1,
      0x1.d46e2c7662c4ep+2,
      0x1.60166a8829d1cp+3,
      0x1.d5c978a4c35fcp+3,
      0x1.2526c061ad9a1p+4,
      0x1.60166a8829d1cp+4,
      0x1.9aeff1967698cp+4,
      0x1.d531f5a5c282fp+4,
      0x1.0810cfe61f5d5p+5,
      0x1.257d936d45c0dp+5},
     {"Point\tX", " 1\t0", " 22\t36.6863163506424"}},
    {"1. dX of a step, in double",
     "Point 11 is a tiny negative value just over half a unit in the last place of point 12, "
     "whose last bit is even: the 64-bit difference lands on the midpoint between two doubles "
     "and the store takes the even one, while a difference in double takes the upper one; the "
     "step slope changes and window 12, next to a half hundredth, lists point 10. Window 12 goes "
     "the exact way.",
     kTraitement,
     {0,
      -0x1.9878c5f9df44fp+5,
      -0x1.734e1d5306239p+5,
      -0x1.5ab4b89245c1cp+5,
      -0x1.105083fbea2ep+5,
      -0x1.d64bb6aa22194p+4,
      -0x1.a518ed28a1559p+4,
      -0x1.105083fbea2ep+4,
      -0x1.8bf6655c6fd67p+3,
      -0x1.2990d2596e4f2p+3,
      -0x1.00002p-51,
      0x1.29554536c90bp+2,
      0x1.eff57a6dcc651p+2,
      0x1.0cbc12c2c624ap+4,
      0x1.5711641078676p+4,
      0x1.88b9715e393dep+4,
      0x1.0cbc12c2c624ap+5,
      0x1.31e6bb699f46p+5,
      0x1.4abac2107fb14p+5,
      0x1.931a1c242936fp+5,
      0x1.b844c4cb02585p+5,
      0x1.d118cb71e2c39p+5},
     {"Point\tX", " 1\t0", " 22\t58.1371067902878"}},
    {"1. dX of a step, not stored",
     "As for the difference in double, but the 64-bit difference, half a unit above the stored "
     "one, goes into the quotient unstored: the step slope changes and window 12 lists point 10. "
     "Window 12 goes the exact way.",
     kTraitement,
     {0,
      -0x1.66c75b92d9708p+5,
      -0x1.461bcaaced798p+5,
      -0x1.308708a86884dp+5,
      -0x1.de5f24c3cc961p+4,
      -0x1.9d0802f7f4a8p+4,
      -0x1.71de7eeeeabeap+4,
      -0x1.de5f24c3cc962p+3,
      -0x1.5bb0e12c1cbap+3,
      -0x1.055dd91a08e73p+3,
      -0x1.00002p-51,
      0x1.055c872f5fb84p+2,
      0x1.b36b334797d84p+2,
      0x1.d8d3290bdfd43p+3,
      0x1.2dc0b651c7d82p+4,
      0x1.59446157d5e02p+4,
      0x1.d8d3290bdfd42p+4,
      0x1.0d15256bdbe12p+5,
      0x1.22d6faeee2e52p+5,
      0x1.629e5ec8e7df2p+5,
      0x1.8349efaed3d62p+5,
      0x1.990bc531dada2p+5},
     {"Point\tX", " 1\t0", " 22\t51.1307472128785"}},
    {"8. threshold 1/100 in 64 bits",
     "Windows of 0 hundredths, then window 7 of one hundredth: the change is f - 0 = f, above the "
     "64-bit 1/100 and not above the double 0.01, which is f itself. The windows are decided by "
     "their estimates; counts one apart go to the exact difference in ChangedMuch.",
     kTraitement,
     {0, 0x1p+10, 0x1p+11, 0x1.8p+11, 0x1p+12, 0x1.4p+12, 0x1.8p+12, 0x1.871c71c71c71cp+12,
      0x1.c71c71c71c71cp+12, 0x1.038e38e38e38ep+13, 0x1.238e38e38e38ep+13, 0x1.438e38e38e38ep+13,
      0x1.638e38e38e38ep+13, 0x1.838e38e38e38ep+13, 0x1.a38e38e38e38ep+13},
     {"Point\tX", " 1\t0", " 5\t4096", " 15\t13425.7777777778"}},
    {"7. x / f",
     "Windows of 0.375 exactly (1/4 + 1/16 + 1/16) and, from window 9, 0.3705: 0.375 / f lies just "
     "below 37.5, so every window rounds to 37 and nothing is listed; 0.375 * 100, or 0.375 over "
     "the 64-bit 1/100, is 37.5 and goes to the even 38, so window 9 changes by one hundredth and "
     "lists point 7. The 0.375 windows lie on the half and go the exact way.",
     kTraitement,
     {0, 0x1p+2, 0x1.4p+4, 0x1.2p+5, 0x1.4p+5, 0x1.cp+5, 0x1.2p+6, 0x1.3p+6, 0x1.7p+6, 0x1.b5p+6,
      0x1.c5p+6, 0x1.028p+7, 0x1.228p+7, 0x1.2a8p+7, 0x1.4a8p+7},
     {"Point\tX", " 1\t0", " 15\t165.25"}},
    {"7. halves to even",
     "Window 8 sums to f / 2 exactly (2^-10 + 2^-10 + (f / 2 - 2^-9)): (f / 2) / f is 0.5, which "
     "goes to the even 0 like its neighbours, and window 9 lists point 7; rounding the half away "
     "from zero gives 1 and lists point 6. Window 8 lies on the half and goes the exact way.",
     kTraitement,
     {0, -0x1.8p+12, -0x1.4p+12, -0x1p+12, -0x1.8p+11, -0x1p+11, -0x1p+10, 0, 0x1.4834834834834p+8,
      0x1.a41a41a41a41ap+9, 0x1.520d20d20d20dp+10, 0x1.d20d20d20d20dp+10, 0x1.2906906906906p+11,
      0x1.6906906906906p+11, 0x1.a906906906906p+11},
     {"Point\tX", " 1\t0", " 7\t-1024", " 15\t3400.20512820513"}},
    {"7. hundredths times f",
     "Windows of 6834 hundredths, then of 6835: 6835 f rounds to double differently in one step "
     "than in two, and the two stored values then differ by more than the 64-bit 1/100 in double, "
     "by less in 64 bits, where nothing is listed. The windows are decided by their estimates; the "
     "counts one apart go to the exact difference in ChangedMuch.",
     kTraitement,
     {0, 0x1.679a697fa2fb9p-5, 0x1.679a697fa2fb9p-4, 0x1.0db3cf1fba3cbp-3, 0x1.679a697fa2fb9p-3,
      0x1.c18103df8bba7p-3, 0x1.0db3cf1fba3cbp-2, 0x1.3aa20fbbf7671p-2, 0x1.67955cebebc68p-2,
      0x1.9488aa1be025fp-2, 0x1.c17bf74bd4856p-2, 0x1.ee6f447bc8e4dp-2, 0x1.0db148d5dea22p-1,
      0x1.242aef6dd8d1ep-1, 0x1.3aa49605d301ap-1},
     {"Point\tX", " 1\t0", " 15\t0.614536941729514"}},
    {"10. threshold 1/10 in 64 bits",
     "Thinned steps of slopes 0.2 and 0.1 in turn (2 / 10, 2 / 20): each change is the double 0.1 "
     "exactly, above the 64-bit 1/10 and not above the double 0.1, so point 11 is listed in 64 "
     "bits only. Every change lies on 1/10 and goes the exact Slope2 way.",
     kTraitement2,
     {0,        0x1.34p+3, 0x1.4p+3,  0x1.54p+3, 0x1.ep+4,  0x1.74p+3, 0x1.4p+5, 0x1.9p+5,
      0x1.ep+5, 0x1.04p+6, 0x1.18p+6, 0x1.4p+6,  0x1.68p+6, 0x1.7cp+6, 0x1.9p+6, 0x1.b8p+6,
      0x1.ep+6, 0x1.f4p+6, 0x1.04p+7, 0x1.18p+7, 0x1.2cp+7, 0x1.36p+7, 0x1.4p+7},
     {"Point\tX", " 1\t0", " 11\t70", " 23\t160", " Fin des segments  --------------- "}},
    {"10. thinned change",
     "The thinned slopes from thinned points 5 and 6 have opposite signs and differ by the double "
     "0.1 less 2^-57, exact in 64 bits and below 1/10; in double the difference rounds, a tie, to "
     "the even 0.1, above 1/10, and point 11 is listed. The change lies next to 1/10 and goes the "
     "exact Slope2 way.",
     kTraitement2,
     {0,
      0x1.f4p+3,
      0x1p+4,
      0x1.0ap+4,
      0x1p+5,
      0x1.1ap+4,
      0x1.8p+5,
      0x1.cp+5,
      0x1p+6,
      0x1.8db6db6db6db7p+5,
      0x1.1b6db6db6db6ep+5,
      0x1.130c30c30c30dp+6,
      0x1.9861861861863p+6,
      0x1.0edb6db6db6ddp+7,
      0x1.5186186186188p+7,
      0x1.9430c30c30c33p+7,
      0x1.d6db6db6db6dep+7,
      0x1.0cc30c30c30c4p+8,
      0x1.2e1861861861ap+8,
      0x1.4f6db6db6db7p+8,
      0x1.70c30c30c30c5p+8,
      0x1.921861861861ap+8,
      0x1.b36db6db6db7p+8},
     {"Point\tX", " 1\t0", " 23\t435.428571428572", " Fin des segments  --------------- "}},
    {"2. thinned step quotient",
     "The thinned slope from thinned point 6 rounds differently once (in double) than twice, and "
     "its change from the slope before lies between the two sides of 1/10: in double point 11 is "
     "listed. The change goes the exact Slope2 way.",
     kTraitement2,
     {0,
      0x1.f4p+3,
      0x1p+4,
      0x1.0ap+4,
      0x1p+5,
      0x1.1ap+4,
      0x1.8p+5,
      0x1.3186af1420db4p+6,
      0x1.a30d5e2841b67p+6,
      0x1.5186af1420db4p+6,
      0x1p+6,
      0x1.4e87ac88d39dcp+6,
      0x1.9d0f5911a73b8p+6,
      0x1.eb97059a7ad94p+6,
      0x1.1d0f5911a73b8p+7,
      0x1.44532f56110a6p+7,
      0x1.6b97059a7ad94p+7,
      0x1.92dadbdee4a82p+7,
      0x1.ba1eb2234e77p+7,
      0x1.e1628867b845ep+7,
      0x1.04532f56110a6p+8},
     {"Point\tX", " 1\t0", " 21\t260.324941043053", " Fin des segments  --------------- "}},
    {"9. chord threshold",
     "The chords over one step are -0.01 and about -1e-19: their difference lies between the "
     "64-bit 1/100 and the double 0.01, so in 64 bits the search goes on to a step of 2, which "
     "lists point 15, and with the double threshold stops at a step of 1, which lists none. The "
     "thinning search has one road.",
     kTraitement2,
     {0,          0,          -0x1.9p+6, -0x1.158e460913dp+63,
      -0x1.68p+6, -0x1.54p+6, -0x1.4p+6, -0x1.2cp+6,
      -0x1.18p+6, -0x1.04p+6, -0x1.ep+5, -0x1.b8p+5,
      -0x1.9p+5,  -0x1.68p+5, -0x1.4p+5, -0x1.4p+4,
      0,          0x1.4p+4,   0x1.4p+5,  0x1.ep+5,
      0x1.4p+6,   0x1.9p+6,   0x1.ep+6},
     {"Point\tX", " 1\t0", " 15\t-40", " 23\t120", " Fin des segments  --------------- "}},
    {"9. chord difference",
     "The chords over one step differ by 0.01 less about 1e-19, below the 64-bit 1/100 in 64 bits; "
     "rounded to double the difference is the double 0.01, above it, and the search goes on to a "
     "step of 2, which lists point 15. The thinning search has one road.",
     kTraitement2,
     {0,          0,          -0x1.9p+6, -0x1.68d28e3f0028p+61,
      -0x1.68p+6, -0x1.54p+6, -0x1.4p+6, -0x1.2cp+6,
      -0x1.18p+6, -0x1.04p+6, -0x1.ep+5, -0x1.b8p+5,
      -0x1.9p+5,  -0x1.68p+5, -0x1.4p+5, -0x1.4p+4,
      0,          0x1.4p+4,   0x1.4p+5,  0x1.ep+5,
      0x1.4p+6,   0x1.9p+6,   0x1.ep+6},
     {"Point\tX", " 1\t0", " 23\t120", " Fin des segments  --------------- "}},
    {"2. chord quotient",
     "The chord from point 2 to point 3 rounds differently once (in double) than twice, and the "
     "64-bit 1/100 lies between the two differences of the chords over one step: in double the "
     "search goes on to a step of 2 and lists point 15.",
     kTraitement2,
     {0,
      0,
      -0x1.918de7fd0ff6cp+6,
      0x1.92194714edb6p+14,
      -0x1.698de7fd0ff6cp+6,
      -0x1.558de7fd0ff6cp+6,
      -0x1.418de7fd0ff6cp+6,
      -0x1.2d8de7fd0ff6cp+6,
      -0x1.198de7fd0ff6cp+6,
      -0x1.058de7fd0ff6cp+6,
      -0x1.e31bcffa1fed8p+5,
      -0x1.bb1bcffa1fed8p+5,
      -0x1.931bcffa1fed8p+5,
      -0x1.6b1bcffa1fed8p+5,
      -0x1.431bcffa1fed8p+5,
      -0x1.46379ff43fdbp+4,
      -0x1.8de7fd0ff6cp-2,
      0x1.39c8600bc025p+4,
      0x1.3ce43005e0128p+5,
      0x1.dce43005e0128p+5,
      0x1.3e721802f0094p+6,
      0x1.8e721802f0094p+6,
      0x1.de721802f0094p+6},
     {"Point\tX", " 1\t0", " 23\t119.611419721509", " Fin des segments  --------------- "}},
    {"1. dX of a chord, in double",
     "Point 2 is a tiny value just over half a unit in the last place of point 3: the 64-bit "
     "difference of points 3 and 2 lands on a midpoint and the store takes the even double, a "
     "difference in double the other one; the chord changes and the chords over one step agree in "
     "64 bits, not in double, where the search goes on to a step of 2 and lists point 15.",
     kTraitement2,
     {0,
      0x1.00002p-47,
      -0x1.8e276b2199f7p+6,
      -0x1.528f08060461p+14,
      -0x1.66276b2199f7p+6,
      -0x1.52276b2199f7p+6,
      -0x1.3e276b2199f7p+6,
      -0x1.2a276b2199f7p+6,
      -0x1.16276b2199f7p+6,
      -0x1.02276b2199f7p+6,
      -0x1.dc4ed64333eep+5,
      -0x1.b44ed64333eep+5,
      -0x1.8c4ed64333eep+5,
      -0x1.644ed64333eep+5,
      -0x1.3c4ed64333eep+5,
      -0x1.389dac8667dcp+4,
      0x1.d894de6609p-2,
      0x1.476253799824p+4,
      0x1.43b129bccc12p+5,
      0x1.e3b129bccc12p+5,
      0x1.41d894de6609p+6,
      0x1.91d894de6609p+6,
      0x1.e1d894de6609p+6},
     {"Point\tX", " 1\t0", " 15\t-39.5384946108077", " 23\t120.461505389192",
      " Fin des segments  --------------- "}},
};

Lines Listing(const Row& row, bool exact) {
  const differential::CommandPair& pair = differential::kCommands[row.command];
  const auto store = fixtures::NewStore();
  const differential::Outcome outcome =
      differential::Observe(exact ? pair.exact : pair.fast, *store, fixtures::SeriesOf(row.points));
  EXPECT_FALSE(outcome.error.has_value()) << *outcome.error;
  return outcome.lines;
}

TEST(ArithmeticOrder, EachRowListsWhatTheFixedOrderGives) {
  if (!kHas64BitSignificand) GTEST_SKIP() << kNo64Bits;
  const support::TempDir dir;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Listing(row, /*exact=*/true), row.expected) << "the exact reference; " << row.why;
    EXPECT_EQ(Listing(row, /*exact=*/false), row.expected) << "the program; " << row.why;
  }
}

// Item 7: the hundredth as the program forms it is the double nearest 1/100.
static_assert(rt::kHundredth == 0.01);

// Item 3: Slope(1, 4) on points 1 to 5. The exact reference's value; summed from the last step
// back, or with the accumulator kept in 64 bits between the steps, the mean is one unit in the
// last place higher (0x1.f4dfa86597c0cp-2).
TEST(ArithmeticOrder, SlopeAddsItsStepsInOrderAndStoresEachSum) {
  if (!kHas64BitSignificand) GTEST_SKIP() << kNo64Bits;
  const std::vector<double> points = {0, 0x1.a8d0b3bf18897p-2, -0x1.102205d479332p-3,
                                      0x1.0005ac25a9f95p+0, -0x1.acb08dc19f5p-6};
  const auto store = fixtures::NewStore();
  analysis::LoadSeries(*store, fixtures::SeriesOf(points));
  EXPECT_EQ(exact_reference::Slope(*store, 1, 4), 0x1.f4dfa86597c0bp-2);
  EXPECT_EQ(analysis::Slope(*store, 1, 4), 0x1.f4dfa86597c0bp-2);
}

}  // namespace
