// The results file's faults made for real on Windows: a directory in its place, another process
// writing it, a missing folder, a disk that fills up. Each leaves the text box and the file as on
// Linux, and lets go of the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// Runs "Traitement" on the data set of the radio group's item; the error text, or "".
std::string Traitement(int item, fixtures::FakeMemo& memo, const std::string& path) {
  auto store = fixtures::NewStore();
  try {
    analysis::Traitement(*store, analysis::DataSetLoader(item), '.', memo, path.c_str());
  } catch (const rt::Error& e) {
    return e.text();
  }
  return "";
}

std::string TraitementJeu1(fixtures::FakeMemo& memo, const std::string& path) {
  return Traitement(0, memo, path);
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

// The free bytes of the disk of root, and its cluster: what the system counts space in.
struct DiskSpace {
  std::uint64_t free = 0;
  std::uint64_t cluster = 0;
};

DiskSpace SpaceOf(const std::string& root) {
  DWORD sectors_per_cluster = 0;
  DWORD bytes_per_sector = 0;
  DWORD free_clusters = 0;
  DWORD clusters = 0;
  ULARGE_INTEGER free{};
  if (!::GetDiskFreeSpaceA(root.c_str(), &sectors_per_cluster, &bytes_per_sector, &free_clusters,
                           &clusters) ||
      !::GetDiskFreeSpaceExA(root.c_str(), &free, nullptr, nullptr)) {
    return {};
  }
  return {free.QuadPart, std::uint64_t{sectors_per_cluster} * bytes_per_sector};
}

// Fills the disk of root with a filler file until `room` bytes are left free; whether it could.
bool LeaveRoom(const std::string& root, std::uint64_t room) {
  const std::string filler = root + "filler";
  ::DeleteFileA(filler.c_str());
  const std::uint64_t free = SpaceOf(root).free;
  if (free < room) return false;
  const HANDLE file = ::CreateFileA(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const std::string bytes(free - room, 'f');
  DWORD done = 0;
  const bool written =
      ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
      done == bytes.size();
  return ::CloseHandle(file) && written && SpaceOf(root).free == room;
}

// A disk that fills up takes part of a write, up to its last free cluster, and refuses the rest,
// so that the part it took may end inside a line. The file keeps only the whole lines that reached
// it, the user reads the full disk's error, and the memo holds those lines and more. Jeu1's
// listing goes to the system in one write at the close, which a disk refuses whole or not at all;
// Jeu2's runs out of room at each cluster it reaches. The disk is a small one that
// small_disk.sh maps to a drive letter and names in REGLIN_SMALL_DISK, as the drive's root.
TEST(ResultsFileFaults, ADiskThatFillsUpPartWay) {
  const char* const disk = std::getenv("REGLIN_SMALL_DISK");
  if (disk == nullptr) {
    GTEST_SKIP() << "no small disk: the test win32_small_disk runs this case on one "
                    "(tests/win32/small_disk.sh)";
  }
  const std::string root = disk;
  const std::string path = root + analysis::kResultsFile;
  std::vector<std::string> good[2];
  {
    const support::TempDir dir;
    for (const int item : {0, 1}) {
      fixtures::FakeMemo memo;
      ASSERT_EQ(Traitement(item, memo, analysis::kResultsFile), "");
      good[item] = memo.lines;
    }
  }
  ASSERT_EQ(good[0].size(), 7u);
  ASSERT_EQ(good[1].size(), 1759u);
  const std::uint64_t cluster = SpaceOf(root).cluster;
  ASSERT_GT(cluster, 0u) << "the size of " << root << "'s clusters cannot be read";
  struct Case {
    int item;
    std::uint64_t room;  // bytes left free on the disk
  };
  std::vector<Case> cases = {{0, 0}, {1, 0}};
  const std::string jeu2 = listings::FileText(good[1]);
  for (std::uint64_t room = cluster; room < jeu2.size(); room += cluster) {
    cases.push_back({1, room});
  }
  int cut_inside_a_line = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE((c.item == 0 ? "Jeu1, " : "Jeu2, ") + std::to_string(c.room) + " bytes free");
    const std::string listing = listings::FileText(good[c.item]);
    ASSERT_LT(c.room, listing.size());
    if (c.room > 0 && listing[c.room - 1] != '\n') ++cut_inside_a_line;
    ::DeleteFileA(path.c_str());
    ASSERT_TRUE(LeaveRoom(root, c.room)) << root << " cannot be filled to leave the room";

    fixtures::FakeMemo memo({"earlier"});
    EXPECT_EQ(Traitement(c.item, memo, path), "Erreur E/S 112");
    // The whole lines that fit in the room, and nothing more.
    const std::size_t whole = c.room == 0 ? 0 : listing.rfind('\n', c.room - 1) + 1;
    const std::optional<std::string> file = faults::RegularFileText(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), whole)
        << "the file ends with \""
        << file->substr(file->size() - std::min<std::size_t>(file->size(), 24)) << "\"";
    EXPECT_TRUE(listing.starts_with(*file)) << "the file is not a leading part of the listing";
    EXPECT_TRUE(faults::Released(path));
    ASSERT_LE(memo.lines.size(), good[c.item].size());
    EXPECT_TRUE(std::equal(memo.lines.begin(), memo.lines.end(), good[c.item].begin()))
        << "the memo's " << memo.lines.size() << " lines begin with \"" << memo.lines.front()
        << "\"";
    EXPECT_GT(listings::FileText(memo.lines).size(), whole);
  }
  EXPECT_GT(cut_inside_a_line, 0) << "no room ended inside a line of Jeu2's listing";
  ::DeleteFileA(path.c_str());
  ::DeleteFileA((root + "filler").c_str());
}

}  // namespace
}  // namespace win32_faults
