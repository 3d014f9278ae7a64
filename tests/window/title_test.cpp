#include <gtest/gtest.h>

#include <string>

#include "window/title.h"

namespace {

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDotWithTheRestInLowerCase) {
  struct Row {
    const char* program_file;
    const char* title;
  };
  const Row rows[] = {
      // The program as built here: its first letter stays as it is.
      {"reglin", "reglin"},
      {"/usr/local/bin/reglin", "reglin"},
      // Names with dots: cut at the first; a dot in a folder does not count.
      {"/usr/bin/reg.lin", "reg"},
      {"/home/a.b/reglin.v2.bin", "reglin"},
      {"/tmp/.cache", ""},
      {"reglin.", "reglin"},
      // Upper-case letters after the first are lowered, the first is kept.
      {"/opt/REGLIN.EXE", "Reglin"},
      {"Reglin.exe", "Reglin"},
      {"rEGLIN", "reglin"},
      // A Windows path: the backslash separates folders too.
      {"C:\\Program Files\\Reglin\\Reglin.exe", "Reglin"},
      {"C:\\Outils.v2\\REGLIN.EXE", "Reglin"},
      {"D:/mixte\\RegLin.exe", "Reglin"},
      // Accented capitals after the first are lowered; the first stays as it is.
      {"/usr/bin/ÉTÉ", "Été"},
      {"/usr/bin/éTÉ", "été"},
      {"/usr/bin/CŒUR", "Cœur"},
      {"/usr/bin/ÀÿŸ", "Àÿÿ"},
      // Letters beyond a Western single-byte set, and × (not a letter), stay as they are.
      {"/usr/bin/AΣ×Б", "AΣ×Б"},
      // Bytes that are not UTF-8 stay as they are, and so do the letters after them.
      {"/usr/bin/A\xC3(B", "A\xC3(b"},
      {"/usr/bin/A\xE2\x82", "A\xE2\x82"},
      {"", ""},
      {"/", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(window::ApplicationTitle(row.program_file), std::string(row.title))
        << row.program_file;
  }
}

}  // namespace
