// Real faults of the results file, each made as it happens on a user's machine, through the
// "Traitement" command: the exact text the user reads, the memo as the command leaves it, no
// descriptor of the file left open, and a run that succeeds once the fault is gone.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include "runtime/errors.h"
#include "runtime/io_error.h"
#include "runtime/text_file.h"
#include "tests/faults/fault_support.h"
#include "tests/faults/small_disk.h"

namespace faults {
namespace {

constexpr std::int32_t kJeu1 = 0;
constexpr std::int32_t kJeu2 = 1;

const std::vector<std::string> kSeed = {"listing of an earlier run"};
const std::string kEarlierFile = "lines of an earlier run\r\n";

class ResultsFileFaults : public ::testing::Test {
 protected:
  Outcome Run(std::int32_t item, const std::string& watched) {
    return RunTraitement(*store_, analysis::DataSetLoader(item), kSeed, watched);
  }

  // The fault is gone: Jeu1 gives its published listing in the memo and in the file.
  void ExpectNextRunSucceeds() { ExpectJeu1Listing(Run(kJeu1, Results())); }

  static void ExpectJeu1Listing(const Outcome& run) {
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.memo, listings::Lines(listings::kJeu1Traitement));
    EXPECT_EQ(run.file, listings::FileText(listings::Lines(listings::kJeu1Traitement)));
    EXPECT_EQ(run.file.value_or("").size(), 101u);
    EXPECT_TRUE(run.released);
  }

  std::string Results() const { return dir_.File(analysis::kResultsFile); }

  void WriteEarlierFile() {
    const int fd = ::open(Results().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    ASSERT_EQ(::write(fd, kEarlierFile.data(), kEarlierFile.size()),
              static_cast<ssize_t>(kEarlierFile.size()));
    ::close(fd);
  }

  // Too large for the stack.
  std::unique_ptr<analysis::Store> store_ = std::make_unique<analysis::Store>();
  support::TempDir dir_;
};

TEST_F(ResultsFileFaults, ResultsFileIsADirectory) {
  ASSERT_EQ(::mkdir(analysis::kResultsFile, 0755), 0) << std::strerror(errno);

  const Outcome run = Run(kJeu1, Results());
  EXPECT_EQ(run.error, "Accès au fichier refusé");
  EXPECT_EQ(run.memo, kSeed);
  EXPECT_TRUE(run.released);

  ASSERT_EQ(::rmdir(analysis::kResultsFile), 0) << std::strerror(errno);
  ExpectNextRunSucceeds();
}

// The test process takes an ordinary user's identity for the run: permissions do not hold for
// root, as whom CI runs. The file belongs to that user, who may make it writable again.
TEST_F(ResultsFileFaults, ResultsFileIsReadOnly) {
  const User nobody = Nobody();
  const bool root = ::geteuid() == 0;
  WriteEarlierFile();
  ASSERT_EQ(::chmod(Results().c_str(), 0444), 0);
  if (root) {
    ASSERT_EQ(::chown(Results().c_str(), nobody.uid, nobody.gid), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  }

  Outcome refused;
  Outcome again;
  {
    AsUser user(nobody);
    if (const auto why = user.WhyNot(dir_.path())) GTEST_SKIP() << *why;
    refused = Run(kJeu1, Results());
    ASSERT_EQ(::chmod(Results().c_str(), 0644), 0);
    again = Run(kJeu1, Results());
  }
  EXPECT_EQ(refused.error, "Accès au fichier refusé");
  EXPECT_EQ(refused.memo, kSeed);
  EXPECT_TRUE(refused.released);
  EXPECT_EQ(refused.file, kEarlierFile);
  ExpectJeu1Listing(again);
}

// The lines up to the one during which the output first passes the buffer: the memo has received
// that line when the disk refuses it. A listing that fits the buffer fails only at the close, with
// every line in the memo.
std::vector<std::string> LinesUntilFirstWriteOut(const std::vector<std::string>& listing) {
  std::vector<std::string> lines;
  std::size_t bytes = 0;
  for (const std::string& line : listing) {
    lines.push_back(line);
    bytes += line.size() + 2;
    if (bytes > rt::TextFile::kBufferSize) break;
  }
  return lines;
}

// /dev/full accepts the open and fails every write, as a full disk does. The memo holds the line
// whose write failed, since each line reaches the memo before the file.
TEST_F(ResultsFileFaults, DiskIsFull) {
  if (const auto why = WhyNoFullDisk()) GTEST_SKIP() << *why;
  struct Case {
    const char* name;
    std::int32_t item;
    std::size_t listing_lines;
  };
  const Case cases[] = {
      {"Jeu1, whose 101 bytes fail at the close", kJeu1, 7},
      {"Jeu2, whose listing fails while the lines go on", kJeu2, 1759},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome good = Run(c.item, Results());
    EXPECT_EQ(good.error, "");
    EXPECT_EQ(good.memo.size(), c.listing_lines);
    ASSERT_EQ(::unlink(analysis::kResultsFile), 0);
    ASSERT_EQ(::symlink("/dev/full", analysis::kResultsFile), 0) << std::strerror(errno);

    const Outcome full = Run(c.item, "/dev/full");
    EXPECT_EQ(full.error, "Erreur E/S 112");
    const std::vector<std::string> expected = LinesUntilFirstWriteOut(good.memo);
    EXPECT_EQ(full.memo, expected);
    EXPECT_TRUE(full.released);

    ASSERT_EQ(::unlink(analysis::kResultsFile), 0);
    const Outcome again = Run(c.item, Results());
    EXPECT_EQ(again.error, "");
    EXPECT_EQ(again.memo, good.memo);
    EXPECT_EQ(again.file, listings::FileText(good.memo));
    EXPECT_TRUE(again.released);
  }
}

// An outcome as text and back, to bring it out of the child process that made it: each piece is
// its length, a colon and its bytes.
std::string Packed(const Outcome& run) {
  std::string text;
  const auto put = [&](std::string_view piece) {
    text += std::to_string(piece.size()) + ':';
    text += piece;
  };
  put(run.error);
  put(run.released ? "1" : "0");
  put(run.file ? "1" + *run.file : "0");
  for (const std::string& line : run.memo) put(line);
  return text;
}

Outcome Unpacked(std::string_view text) {
  std::vector<std::string> pieces;
  while (!text.empty()) {
    const std::size_t colon = text.find(':');
    const std::size_t size = std::stoul(std::string(text.substr(0, colon)));
    pieces.emplace_back(text.substr(colon + 1, size));
    text.remove_prefix(colon + 1 + size);
  }
  Outcome run;
  run.error = pieces.at(0);
  run.released = pieces.at(1) == "1";
  if (pieces.at(2)[0] == '1') run.file = pieces[2].substr(1);
  run.memo.assign(pieces.begin() + 3, pieces.end());
  return run;
}

// A disk that fills up takes part of a write, up to its last free page, and refuses the rest, so
// that the part it took may end inside a line. The file keeps only the whole lines that reached
// it, the user reads the full disk's error, and the memo holds those lines and more. Jeu1's
// listing goes to the system in one write at the close, which a disk refuses whole or not at all;
// Jeu2's runs out of room at each page it reaches.
TEST_F(ResultsFileFaults, DiskFillsUpPartWay) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::vector<std::string> good[] = {Run(kJeu1, Results()).memo, Run(kJeu2, Results()).memo};
  ASSERT_EQ(good[kJeu1].size(), 7u);
  ASSERT_EQ(good[kJeu2].size(), 1759u);
  struct Case {
    std::int32_t item;
    std::size_t room;  // bytes left free on the disk
  };
  std::vector<Case> cases = {{kJeu1, 0}, {kJeu2, 0}};
  const std::string jeu2 = listings::FileText(good[kJeu2]);
  for (std::size_t room = page; room < jeu2.size(); room += page) cases.push_back({kJeu2, room});
  int cut_inside_a_line = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE((c.item == kJeu1 ? "Jeu1, " : "Jeu2, ") + std::to_string(c.room) + " bytes free");
    const std::string listing = listings::FileText(good[c.item]);
    ASSERT_LT(c.room, listing.size());
    if (c.room > 0 && listing[c.room - 1] != '\n') ++cut_inside_a_line;

    const SmallDiskRun disk = RunOnSmallDisk(c.room, [&] {
      const std::string watched = std::filesystem::current_path() / analysis::kResultsFile;
      return Packed(Run(c.item, watched));
    });
    if (disk.why_not) GTEST_SKIP() << "no small disk: " << *disk.why_not;
    ASSERT_TRUE(disk.result) << disk.failure;
    const Outcome run = Unpacked(*disk.result);

    EXPECT_EQ(run.error, "Erreur E/S 112");
    // The whole lines that fit in the room, and nothing more.
    const std::size_t whole = c.room == 0 ? 0 : listing.rfind('\n', c.room - 1) + 1;
    ASSERT_TRUE(run.file);
    EXPECT_EQ(run.file->size(), whole)
        << "the file ends with \""
        << run.file->substr(run.file->size() - std::min<std::size_t>(run.file->size(), 24)) << "\"";
    EXPECT_TRUE(listing.starts_with(*run.file)) << "the file is not a leading part of the listing";
    EXPECT_TRUE(run.released);
    ASSERT_LE(run.memo.size(), good[c.item].size());
    EXPECT_TRUE(std::equal(run.memo.begin(), run.memo.end(), good[c.item].begin()));
    EXPECT_GT(listings::FileText(run.memo).size(), whole);
  }
  EXPECT_GT(cut_inside_a_line, 0) << "no room ended inside a line of Jeu2's listing";
}

// Another program writing the file holds its lock for as long as it has it open.
TEST_F(ResultsFileFaults, AnotherProgramHoldsTheFile) {
  WriteEarlierFile();
  LockHolder holder(analysis::kResultsFile);
  ASSERT_TRUE(holder.holds()) << "the other program could not lock the file";

  const Outcome run = Run(kJeu1, Results());
  EXPECT_EQ(run.error, "Erreur E/S 32");
  EXPECT_EQ(run.memo, kSeed);
  EXPECT_TRUE(run.released);
  EXPECT_EQ(run.file, kEarlierFile);

  EXPECT_TRUE(holder.Release());
  ExpectNextRunSucceeds();
}

TEST_F(ResultsFileFaults, CurrentDirectoryRemoved) {
  const std::string gone = dir_.path() + "/gone";
  ASSERT_EQ(::mkdir(gone.c_str(), 0755), 0);
  ASSERT_EQ(::chdir(gone.c_str()), 0);
  ASSERT_EQ(::rmdir(gone.c_str()), 0) << std::strerror(errno);

  const Outcome run = Run(kJeu1, gone + "/" + analysis::kResultsFile);
  EXPECT_EQ(run.error, "Nom de fichier incorrect");
  EXPECT_EQ(run.memo, kSeed);
  EXPECT_TRUE(run.released);

  ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
  ExpectNextRunSucceeds();
}

// The open-file limit is lowered and used up for the run, and put back after it.
TEST_F(ResultsFileFaults, NoDescriptorLeft) {
  // The undefined-behaviour sanitizer checks the type of an object the first time it meets it by
  // copying the object's memory through a pipe. With no descriptor left that pipe cannot be made,
  // and the check would report a fault that is not there. A good run and an error raised before
  // the limit let it know every type the command uses.
  fixtures::FakeMemo warm_up;
  ASSERT_EQ(RunCommand(*store_, analysis::DataSetLoader(kJeu1), warm_up), "");
  try {
    throw rt::IoError(rt::kIoTooManyOpenFiles);
  } catch (const rt::Error& error) {
    (void)error.text();
  }

  fixtures::FakeMemo memo(kSeed);
  std::string error;
  {
    NoDescriptorLeft limit;
    ASSERT_EQ(limit.failure(), std::nullopt);
    error = RunCommand(*store_, analysis::DataSetLoader(kJeu1), memo);
  }
  EXPECT_EQ(error, "Trop de fichiers ouverts");
  EXPECT_EQ(memo.lines, kSeed);
  EXPECT_EQ(DescriptorsOn(Results()), 0);
  ExpectNextRunSucceeds();
}

}  // namespace
}  // namespace faults
