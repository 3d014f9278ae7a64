// Prints the results file of a published listing given whole, for the scripts that check the
// real program: print_listing Jeu1Traitement.

#include <cstdio>
#include <string>
#include <string_view>

#include "tests/support/listings.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "Jeu1Traitement") {
    const std::string text = listings::FileText(listings::Lines(listings::kJeu1Traitement));
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  std::fprintf(stderr, "usage: print_listing Jeu1Traitement\n");
  return 2;
}
