// The results file's faults made for real on Windows: a directory in its place, another process
// writing it, a missing folder. Each leaves the text box and the file as on Linux, and lets go of
// the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/commands.h"
#include "runtime/errors.h"
#include "runtime/text_file.h"
#include "tests/analysis/fixtures.h"
#include "tests/support/listings.h"
#include "tests/support/temp_dir.h"
#include "tests/win32/fault_support.h"

namespace win32_faults {
namespace {

namespace fs = std::filesystem;

// Runs "Traitement" on Jeu1 with a text box holding "earlier"; the error text, or "".
std::string TraitementJeu1(fixtures::FakeMemo& memo, const std::string& path) {
  auto store = fixtures::NewStore();
  try {
    analysis::Traitement(*store, analysis::DataSetLoader(0), '.', memo, path.c_str());
  } catch (const rt::Error& e) {
    return e.text();
  }
  return "";
}

TEST(ResultsFileFaults, EachLeavesTheTextBoxAndTheFileAndReleasesIt) {
  const std::string kOld =
      listings::FileText(std::vector<std::string>{"Point\tX", " 1\t0", " an older listing"});
  struct Case {
    const char* name;
    const char* path;
    // Makes the fault in the current directory; what it returns holds it until it goes.
    std::function<std::shared_ptr<void>()> make;
    const char* error;
  };
  const Case cases[] = {
      {"a directory named Resultats.txt", "Resultats.txt",
       [] {
         fs::create_directory("Resultats.txt");
         return std::shared_ptr<void>(nullptr, [](void*) { fs::remove("Resultats.txt"); });
       },
       "Accès au fichier refusé"},
      {"another process writing the file", "Resultats.txt",
       [&] {
         std::ofstream("Resultats.txt", std::ios::binary) << kOld;
         return std::shared_ptr<void>(std::make_shared<OtherWriter>("Resultats.txt"));
       },
       "Erreur E/S 32"},
      {"a missing folder", "absent\\Resultats.txt", [] { return std::shared_ptr<void>(); },
       "Nom de fichier incorrect"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const support::TempDir dir;
    {
      const std::shared_ptr<void> fault = c.make();
      const std::optional<std::string> before = faults::RegularFileText(c.path);
      fixtures::FakeMemo memo({"earlier"});
      EXPECT_EQ(TraitementJeu1(memo, c.path), c.error);
      EXPECT_EQ(memo.lines, std::vector<std::string>{"earlier"});
      EXPECT_EQ(faults::RegularFileText(c.path), before);
    }
    // The fault gone, the next press works; the file is ours no longer once it returns.
    fs::create_directories(fs::path(c.path).parent_path().empty() ? fs::path(".")
                                                                  : fs::path(c.path).parent_path());
    fixtures::FakeMemo memo({"earlier"});
    EXPECT_EQ(TraitementJeu1(memo, c.path), "");
    EXPECT_EQ(memo.lines, listings::Lines(listings::kJeu1Traitement));
    EXPECT_EQ(faults::RegularFileText(c.path),
              listings::FileText(listings::Lines(listings::kJeu1Traitement)));
    EXPECT_TRUE(faults::Released(c.path));
  }
}

// Read-only files: wine run as root writes them anyway, as root may on Linux.
TEST(ResultsFileFaults, AReadOnlyFileIsRefused) {
  const support::TempDir dir;
  std::ofstream("Resultats.txt", std::ios::binary) << "kept";
  ::SetFileAttributesA("Resultats.txt", FILE_ATTRIBUTE_READONLY);
  rt::TextFile probe;
  try {
    probe.Rewrite("Resultats.txt");
    probe.Close();
    ::SetFileAttributesA("Resultats.txt", FILE_ATTRIBUTE_NORMAL);
    GTEST_SKIP() << "this system lets us write a read-only file (wine run as root does)";
  } catch (const rt::IoError&) {
  }
  fixtures::FakeMemo memo({"earlier"});
  EXPECT_EQ(TraitementJeu1(memo, "Resultats.txt"), "Accès au fichier refusé");
  EXPECT_EQ(memo.lines, std::vector<std::string>{"earlier"});
  EXPECT_EQ(faults::RegularFileText("Resultats.txt"), "kept");
  EXPECT_TRUE(faults::Released("Resultats.txt"));
  ::SetFileAttributesA("Resultats.txt", FILE_ATTRIBUTE_NORMAL);
}

// The writer itself: lines ended by CR LF, an old longer file emptied, more than one buffer, and
// a file left without Close holding only a leading part of what was written.
TEST(ResultsFileFaults, TheWriterLeavesOnlyALeadingPartOfTheNewText) {
  const support::TempDir dir;
  const std::string old_content(3 * rt::TextFile::kBufferSize, 'o');
  const std::string text(rt::TextFile::kBufferSize + 100, 'n');
  for (const std::size_t written : {std::size_t{0}, std::size_t{10}, text.size()}) {
    SCOPED_TRACE(written);
    std::ofstream("Resultats.txt", std::ios::binary) << old_content;
    {
      rt::TextFile file;
      file.Rewrite("Resultats.txt");
      file.Write(std::string_view(text).substr(0, written));
    }
    const std::string contents = *faults::RegularFileText("Resultats.txt");
    EXPECT_EQ(contents, text.substr(0, contents.size()));
    EXPECT_LE(contents.size(), written);
    EXPECT_TRUE(faults::Released("Resultats.txt"));
  }
  rt::TextFile file;
  file.Rewrite("Resultats.txt");
  file.Write(text);
  file.WriteLine();
  file.Close();
  EXPECT_EQ(faults::RegularFileText("Resultats.txt"), text + "\r\n");
  EXPECT_TRUE(faults::Released("Resultats.txt"));
}

}  // namespace
}  // namespace win32_faults
