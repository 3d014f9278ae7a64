// Real faults of the results file, each made as it happens on a user's machine, through the
// "Traitement" command: the exact text the user reads, the memo as the command leaves it, no
// descriptor of the file left open, and a run that succeeds once the fault is gone.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "runtime/errors.h"
#include "runtime/io_error.h"
#include "runtime/text_file.h"
#include "tests/faults/fault_support.h"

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
