#include "runtime/io_error.h"

#include <gtest/gtest.h>

namespace {

TEST(IoError, FixedTextsOfTheCodesTheUserKnows) {
  const struct {
    int code;
    const char* text;
  } rows[] = {
      {2, "Fichier introuvable"},
      {3, "Nom de fichier incorrect"},
      {4, "Trop de fichiers ouverts"},
      {5, "Accès au fichier refusé"},
      {100, "Lecture au-delà de la fin de fichier"},
      {101, "Disque plein"},
      {106, "Saisie numérique incorrecte"},
      {1, "Erreur E/S 1"},
      {32, "Erreur E/S 32"},
  };
  for (const auto& row : rows) EXPECT_EQ(rt::IoErrorText(row.code), row.text) << row.code;
}

}  // namespace
