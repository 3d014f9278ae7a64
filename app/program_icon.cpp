#include "app/program_icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <string_view>

#include "app/reglin.xpm"

namespace app {
namespace {

// The XPM that make_icon.py writes: a 32 x 32 picture, one character a pixel, each colour either
// "None" or "#RRGGBB". Anything else stops the compilation here, at the throw.
constexpr int kSide = 32;
using Pixels = std::array<std::uint32_t, kSide * kSide>;

constexpr int Number(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int value = 0;
  bool any = false;
  while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
    value = value * 10 + (text.front() - '0');
    text.remove_prefix(1);
    any = true;
  }
  if (!any) throw "the XPM's header is not four numbers";
  return value;
}

constexpr std::uint32_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  throw "an XPM colour is not #RRGGBB";
}

// One "k c value" line: the pixel, premultiplied ARGB, that the key stands for. Transparent is
// all zero; every other colour is opaque, so premultiplying changes nothing.
constexpr std::uint32_t Colour(std::string_view line) {
  constexpr std::string_view kColourKey = " c ";
  if (line.size() < 1 + kColourKey.size() || line.substr(1, kColourKey.size()) != kColourKey) {
    throw "an XPM colour line is not \"k c value\"";
  }
  const std::string_view value = line.substr(1 + kColourKey.size());
  if (value == "None") return 0;
  if (value.size() != 7 || value.front() != '#') throw "an XPM colour is not #RRGGBB";
  std::uint32_t rgb = 0;
  for (char c : value.substr(1)) rgb = rgb << 4 | HexDigit(c);
  return 0xFF000000u | rgb;
}

constexpr Pixels Decode(const char* const* xpm) {
  std::string_view header = xpm[0];
  const int width = Number(header);
  const int height = Number(header);
  const int colours = Number(header);
  const int characters_per_pixel = Number(header);
  if (width != kSide || height != kSide || characters_per_pixel != 1) {
    throw "the XPM is not 32 x 32 with one character a pixel";
  }
  std::array<std::uint32_t, 128> of_key{};
  std::array<bool, 128> known{};
  for (int i = 0; i < colours; ++i) {
    const std::string_view line = xpm[1 + i];
    const auto key = static_cast<unsigned char>(line.front());
    if (key >= of_key.size()) throw "an XPM key is not ASCII";
    of_key[key] = Colour(line);
    known[key] = true;
  }
  Pixels pixels{};
  for (int y = 0; y < kSide; ++y) {
    const std::string_view row = xpm[1 + colours + y];
    if (row.size() != kSide) throw "an XPM row is not 32 pixels";
    for (int x = 0; x < kSide; ++x) {
      const auto key = static_cast<unsigned char>(row[x]);
      if (key >= known.size() || !known[key]) throw "an XPM pixel has no colour";
      pixels[y * kSide + x] = of_key[key];
    }
  }
  return pixels;
}

constexpr Pixels kPixels = Decode(reglin_xpm);

}  // namespace

QIcon ProgramIcon() {
  // The image reads the pixels where they lie; the pixmap takes its own copy.
  const QImage image(reinterpret_cast<const uchar*>(kPixels.data()), kSide, kSide,
                     QImage::Format_ARGB32_Premultiplied);
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace app
