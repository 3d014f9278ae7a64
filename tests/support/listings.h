#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The published listings of the two built-in data sets, in one place for every test, the
// benchmarks and the end-to-end scripts (through print_listing).
namespace listings {

// A listing as it is published: how many lines it has, and the lines it begins and ends with.
// A short listing is given whole, in head alone.
struct Listing {
  std::size_t lines;
  std::span<const std::string_view> head;
  std::span<const std::string_view> tail = {};

  bool whole() const { return head.size() == lines; }
};

inline constexpr std::string_view kClosingLine = " Fin des segments  --------------- ";

inline constexpr std::string_view kJeu1TraitementLines[] = {
    "Point\tX",          " 1\t0",           " 1777\t-1511.223",
    " 4110\t-2634.34",   " 13342\t768.748", " 24489\t-12552.817",
    " 27686\t-7864.767",
};
inline constexpr std::string_view kJeu2TraitementHead[] = {
    "Point\tX", " 1\t0", " 4\t-0.527", " 10\t-2.11", " 16\t-3.692", " 22\t-5.274",
};
inline constexpr std::string_view kJeu2TraitementTail[] = {
    " 13116\t404.46",
    " 13122\t405.771",
    " 13127\t406.864",
};
inline constexpr std::string_view kJeu1Traitement2Lines[] = {
    "Point\tX",          " 1\t0",           " 1777\t-1511.223",
    " 4111\t-2631.693",  " 13342\t768.748", " 24490\t-12554.861",
    " 27686\t-7864.767", kClosingLine,
};
inline constexpr std::string_view kJeu2Traitement2Lines[] = {
    "Point\tX",        " 1\t0",          " 667\t-174.268",  " 6807\t2728.784",
    " 9375\t-272.328", " 9579\t-368.48", " 13127\t406.864", kClosingLine,
};

// "Traitement" on Jeu1: 7 lines, a 101-byte results file.
inline constexpr Listing kJeu1Traitement{7, kJeu1TraitementLines};
// "Traitement" on Jeu2: 1759 lines, 1756 of them listed points.
inline constexpr Listing kJeu2Traitement{1759, kJeu2TraitementHead, kJeu2TraitementTail};
inline constexpr Listing kJeu1Traitement2{8, kJeu1Traitement2Lines};
inline constexpr Listing kJeu2Traitement2{8, kJeu2Traitement2Lines};

// The lines of a listing given whole.
inline std::vector<std::string> Lines(const Listing& listing) {
  return {listing.head.begin(), listing.head.end()};
}

// Whether lines are the listing: as many, beginning with its head and ending with its tail.
template <typename LinesOf>
bool Matches(const Listing& listing, const LinesOf& lines) {
  if (static_cast<std::size_t>(lines.size()) != listing.lines) return false;
  for (std::size_t i = 0; i < listing.head.size(); ++i) {
    if (std::string_view(lines[i]) != listing.head[i]) return false;
  }
  const std::size_t tail_start = listing.lines - listing.tail.size();
  for (std::size_t i = 0; i < listing.tail.size(); ++i) {
    if (std::string_view(lines[tail_start + i]) != listing.tail[i]) return false;
  }
  return true;
}

// The bytes of the results file for these lines: each ended by CR LF.
template <typename LinesOf>
std::string FileText(const LinesOf& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += std::string_view(line);
    text += "\r\n";
  }
  return text;
}

// Where each write of the results file ends in its text, for a buffer of `buffer` bytes: the
// buffer goes out when a byte finds it full, as the whole lines it holds (cut only when one line
// fills it), and the rest goes at the close. The last end is the text's size.
inline std::vector<std::size_t> WriteEnds(std::string_view text, std::size_t buffer) {
  std::vector<std::size_t> ends;
  std::size_t start = 0;
  while (text.size() - start > buffer) {
    const std::size_t line_end = text.rfind("\r\n", start + buffer - 2);
    start =
        line_end != std::string_view::npos && line_end + 2 > start ? line_end + 2 : start + buffer;
    ends.push_back(start);
  }
  ends.push_back(text.size());
  return ends;
}

}  // namespace listings
