#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/errors.h"
#include "window/decimal_separator.h"
#include "window/error_report.h"

namespace {

TEST(DecimalSeparatorOf, IsTheSymbolWhenItIsOnePrintableAsciiNonDigit) {
  struct Row {
    const char* symbol;
    char separator;
  };
  const Row rows[] = {
      {".", '.'},        {",", ','}, {"'", '\''}, {"", '.'},  // could not be read
      {"\xD9\xAB", '.'},  // U+066B, the Arabic decimal separator
      {"\xC2\xB7", '.'},  // U+00B7, the middle dot
      {",,", '.'},       {"5", '.'}, {"0", '.'},  {" ", '.'}, {"\t", '.'}, {"\x7F", '.'},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(window::DecimalSeparatorOf(row.symbol), row.separator) << '"' << row.symbol << '"';
  }
}

TEST(DecimalSeparator, KeepsWhatItReadUntilReread) {
  std::string current = ".";
  window::DecimalSeparator separator([&current] { return current; });
  EXPECT_EQ(separator.value(), '.');
  current = ",";
  EXPECT_EQ(separator.value(), '.');
  separator.Reread();
  EXPECT_EQ(separator.value(), ',');
  current = "";
  separator.Reread();
  EXPECT_EQ(separator.value(), '.');
}

TEST(ErrorReport, BoxTextEndsInOnePeriod) {
  struct Row {
    const char* error;
    const char* shown;
  };
  const Row rows[] = {
      {"Accès au fichier refusé", "Accès au fichier refusé."},
      {"Erreur E/S 32", "Erreur E/S 32."},
      {"Déjà fini.", "Déjà fini."},
      {"Trois points...", "Trois points..."},
      {"", "."},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(window::ErrorBoxText(row.error), std::string(row.shown));
  }
}

TEST(ErrorReport, CatchesWhateverStopsTheWork) {
  EXPECT_EQ(window::RunCatchingError([] {}), std::nullopt);
  EXPECT_EQ(window::RunCatchingError([] { throw rt::Error("Accès au fichier refusé"); }),
            "Accès au fichier refusé");
  EXPECT_EQ(window::RunCatchingError([] { throw rt::IoError(101); }), "Disque plein");
  EXPECT_EQ(window::RunCatchingError([] { throw std::runtime_error("ailleurs"); }), "ailleurs");
  EXPECT_EQ(window::RunCatchingError([] { throw 42; }), "Erreur inconnue");
}

}  // namespace
