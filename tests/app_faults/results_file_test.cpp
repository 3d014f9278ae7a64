// Real faults of the results file through the window: a press on "Traitement" shows the error
// box with the exact text and its period, the text box is as the command left it, no descriptor
// of the file stays open, and the next press works once the fault is gone.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/commands.h"
#include "app/radio_group.h"
#include "runtime/text_file.h"
#include "tests/app/window_fixture.h"
#include "tests/faults/fault_support.h"

namespace {

constexpr int kJeu1 = 0;
constexpr int kJeu2 = 1;
const QStringList kSeed = {"avant"};
const QByteArray kEarlierFile = "lignes d'avant\r\n";

class WindowResultsFaults : public WindowTest {
 protected:
  std::string ResultsPath() const { return Results().toStdString(); }

  SeenBox Press(int item) {
    Click(window().Rd_Jeu->Item(item));
    return ClickAndCloseBox(window(), window().Btn_Traitement);
  }

  // A file that cannot be opened stops the command before it touches the text box.
  void ExpectRefused(const SeenBox& box, const char* text, const std::string& watched) {
    ExpectErrorBox(box, text);
    EXPECT_EQ(box.memo_while_shown, kSeed);
    EXPECT_EQ(MemoLines(window()), kSeed);
    EXPECT_EQ(faults::DescriptorsOn(watched), 0);
  }

  void ExpectNextPressSucceeds() {
    const SeenBox box = Press(kJeu1);
    EXPECT_FALSE(box.seen) << box.text.toStdString();
    EXPECT_EQ(MemoLines(window()), kJeu1Traitement);
    EXPECT_EQ(ReadFile(Results()), FileBytes(kJeu1Traitement));
    EXPECT_EQ(ReadFile(Results()).size(), 101);
    EXPECT_EQ(faults::DescriptorsOn(ResultsPath()), 0);
  }

  void WriteEarlierFile() {
    QFile file(Results());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kEarlierFile);
  }

  void SetUp() override {
    WindowTest::SetUp();
    window().Memo1->setPlainText(kSeed.join(u'\n'));
  }
};

TEST_F(WindowResultsFaults, ResultsFileIsADirectory) {
  ASSERT_EQ(::mkdir(analysis::kResultsFile, 0755), 0) << std::strerror(errno);
  ExpectRefused(Press(kJeu1), "Accès au fichier refusé.", ResultsPath());
  ASSERT_EQ(::rmdir(analysis::kResultsFile), 0);
  ExpectNextPressSucceeds();
}

// The test process takes an ordinary user's identity while it presses, and root's back after:
// permissions do not hold for root, as whom CI runs.
TEST_F(WindowResultsFaults, ResultsFileIsReadOnly) {
  const faults::User nobody = faults::Nobody();
  WriteEarlierFile();
  const std::string path = ResultsPath();
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), nobody.uid, nobody.gid), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod(dir().toLocal8Bit().constData(), 0755), 0);
  }

  SeenBox refused;
  SeenBox again;
  QStringList memo_after_refusal;
  {
    faults::AsUser user(nobody);
    if (const auto why = user.WhyNot(dir().toStdString())) GTEST_SKIP() << *why;
    // The file can be read, so only its mode stands in the way of writing it.
    ASSERT_EQ(::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS), 0);
    ASSERT_NE(::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS), 0);
    refused = Press(kJeu1);
    memo_after_refusal = MemoLines(window());
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    again = Press(kJeu1);
  }
  ExpectErrorBox(refused, "Accès au fichier refusé.");
  EXPECT_EQ(refused.memo_while_shown, kSeed);
  EXPECT_EQ(memo_after_refusal, kSeed);
  EXPECT_FALSE(again.seen) << again.text.toStdString();
  EXPECT_EQ(MemoLines(window()), kJeu1Traitement);
  EXPECT_EQ(ReadFile(Results()), FileBytes(kJeu1Traitement));
  EXPECT_EQ(faults::DescriptorsOn(path), 0);
}

// The lines up to the one during which the output first passes the buffer, or all of them when
// the listing fits it and fails at the close.
QStringList LinesUntilFirstWriteOut(const QStringList& listing) {
  QStringList lines;
  qsizetype bytes = 0;
  for (const QString& line : listing) {
    lines.append(line);
    bytes += line.size() + 2;
    if (bytes > static_cast<qsizetype>(rt::TextFile::kBufferSize)) break;
  }
  return lines;
}

// /dev/full accepts the open and fails every write, as a full disk does.
TEST_F(WindowResultsFaults, DiskIsFull) {
  if (const auto why = faults::WhyNoFullDisk()) GTEST_SKIP() << *why;
  for (const int item : {kJeu1, kJeu2}) {
    SCOPED_TRACE(item == kJeu1 ? "Jeu1, which fails at the close" : "Jeu2, which fails midway");
    ASSERT_FALSE(Press(item).seen);
    const QStringList good = MemoLines(window());
    ASSERT_EQ(good.size(), item == kJeu1 ? 7 : 1759);
    ASSERT_EQ(::unlink(analysis::kResultsFile), 0);
    ASSERT_EQ(::symlink("/dev/full", analysis::kResultsFile), 0) << std::strerror(errno);

    const SeenBox full = Press(item);
    ExpectErrorBox(full, "Erreur E/S 112.");
    const QStringList expected = LinesUntilFirstWriteOut(good);
    EXPECT_EQ(full.memo_while_shown, expected);
    EXPECT_EQ(MemoLines(window()), expected);
    EXPECT_EQ(faults::DescriptorsOn("/dev/full"), 0);

    ASSERT_EQ(::unlink(analysis::kResultsFile), 0);
    EXPECT_FALSE(Press(item).seen);
    EXPECT_EQ(MemoLines(window()), good);
    EXPECT_EQ(ReadFile(Results()), FileBytes(good));
  }
}

// A small tmpfs mounted over a folder while the object lives, the current directory meanwhile.
// The process must have a mount namespace of its own (tests/app_faults/own_mounts.sh gives it
// one), or the mount would be the whole system's.
class SmallDisk {
 public:
  explicit SmallDisk(std::string folder) : folder_(std::move(folder)) {
    if (::mkdir(folder_.c_str(), 0755) != 0 ||
        ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
      error_ = std::string("no tmpfs can be mounted: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
    if (::chdir(folder_.c_str()) != 0) error_ = std::string("chdir: ") + std::strerror(errno);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    (void)!::chdir("..");
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }

  const std::string& error() const { return error_; }

  // Fills the disk with a filler file until room bytes are left free; whether it could.
  static bool LeaveRoom(std::uint64_t room) {
    ::unlink("filler");
    struct statvfs disk = {};
    if (::statvfs(".", &disk) != 0) return false;
    const std::uint64_t free = std::uint64_t{disk.f_bavail} * disk.f_frsize;
    if (free < room) return false;
    QFile filler("filler");
    if (!filler.open(QIODevice::WriteOnly) ||
        filler.write(QByteArray(static_cast<qsizetype>(free - room), 'f')) !=
            static_cast<qint64>(free - room)) {
      return false;
    }
    filler.close();
    return ::statvfs(".", &disk) == 0 && std::uint64_t{disk.f_bavail} * disk.f_frsize == room;
  }

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string error_;
};

// A disk that fills up takes part of a write, up to its last free page, and refuses the rest, so
// that the part it took may end inside a line: the box shows the full disk's text, the text box
// the lines so far, and the file only the whole lines that fit. Jeu1's listing goes in one write,
// which a disk takes whole or not at all; Jeu2 meets the end of the disk inside a line with room
// for about half its listing (three pages of 4 KiB). Runs only where the test may mount (the test
// app_faults_small_disk).
TEST_F(WindowResultsFaults, DiskFillsUpPartWay) {
  if (std::getenv("REGLIN_OWN_MOUNTS") == nullptr) {
    GTEST_SKIP() << "needs a mount namespace of its own: the test app_faults_small_disk runs it "
                    "in one (tests/app_faults/own_mounts.sh)";
  }
  const SmallDisk disk(dir().toStdString() + "/disk");
  ASSERT_EQ(disk.error(), "");
  QStringList good[2];
  for (const int item : {kJeu1, kJeu2}) {
    ASSERT_FALSE(Press(item).seen);
    good[item] = MemoLines(window());
  }
  ASSERT_EQ(good[kJeu1].size(), 7);
  ASSERT_EQ(good[kJeu2].size(), 1759);
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const struct {
    int item;
    std::size_t room;  // bytes left free on the disk
  } cases[] = {{kJeu1, 0}, {kJeu2, 0}, {kJeu2, FileBytes(good[kJeu2]).size() / 2 / page * page}};
  for (const auto& c : cases) {
    SCOPED_TRACE((c.item == kJeu1 ? "Jeu1, " : "Jeu2, ") + std::to_string(c.room) + " bytes free");
    const QByteArray listing = FileBytes(good[c.item]);
    ASSERT_LT(static_cast<qsizetype>(c.room), listing.size());
    ASSERT_EQ(::unlink(analysis::kResultsFile), 0);
    ASSERT_TRUE(SmallDisk::LeaveRoom(c.room));

    const SeenBox full = Press(c.item);
    ExpectErrorBox(full, "Erreur E/S 112.");
    const QByteArray file = ReadFile(analysis::kResultsFile);
    // The whole lines that fit in the room, and nothing more.
    const qsizetype whole =
        c.room == 0 ? 0 : listing.lastIndexOf('\n', static_cast<qsizetype>(c.room) - 1) + 1;
    EXPECT_EQ(file.size(), whole) << "the file ends with \"" << file.right(24).toStdString()
                                  << "\"";
    EXPECT_TRUE(listing.startsWith(file)) << "the file is not a leading part of the listing";
    const QStringList memo = MemoLines(window());
    EXPECT_EQ(full.memo_while_shown, memo);
    EXPECT_EQ(memo, good[c.item].first(memo.size()));
    EXPECT_GT(FileBytes(memo).size(), whole);
    EXPECT_EQ(faults::DescriptorsOn(dir().toStdString() + "/disk/" + analysis::kResultsFile), 0);
  }
}

TEST_F(WindowResultsFaults, AnotherProgramHoldsTheFile) {
  WriteEarlierFile();
  faults::LockHolder holder(analysis::kResultsFile);
  ASSERT_TRUE(holder.holds()) << "the other program could not lock the file";

  ExpectRefused(Press(kJeu1), "Erreur E/S 32.", ResultsPath());
  EXPECT_EQ(ReadFile(Results()), kEarlierFile);

  EXPECT_TRUE(holder.Release());
  ExpectNextPressSucceeds();
}

TEST_F(WindowResultsFaults, CurrentDirectoryRemoved) {
  const std::string gone = dir().toStdString() + "/gone";
  ASSERT_EQ(::mkdir(gone.c_str(), 0755), 0);
  ASSERT_EQ(::chdir(gone.c_str()), 0);
  ASSERT_EQ(::rmdir(gone.c_str()), 0) << std::strerror(errno);

  ExpectRefused(Press(kJeu1), "Nom de fichier incorrect.", gone + "/" + analysis::kResultsFile);

  ASSERT_EQ(::chdir(dir().toLocal8Bit().constData()), 0);
  ExpectNextPressSucceeds();
}

// The open-file limit is lowered for the press and put back after it.
TEST_F(WindowResultsFaults, NoDescriptorLeft) {
  // The undefined-behaviour sanitizer checks the type of an object the first time it meets it by
  // copying the object's memory through a pipe, which cannot be made with no descriptor left; it
  // would then report a fault that is not there. A good press and an error box before the limit
  // let it know the types of both.
  ASSERT_FALSE(Press(kJeu1).seen);
  ASSERT_EQ(::unlink(analysis::kResultsFile), 0);
  ASSERT_EQ(::mkdir(analysis::kResultsFile, 0755), 0);
  ASSERT_TRUE(Press(kJeu1).seen);
  ASSERT_EQ(::rmdir(analysis::kResultsFile), 0);
  window().Memo1->setPlainText(kSeed.join(u'\n'));
  // Qt fills large areas with the help of a pool of threads that it starts as it needs them, and
  // a thread started with no descriptor left cannot make its event loop's wake-up pipe: the
  // process would abort while painting the box. One large fill starts every thread the pool may
  // have; they stay idle for half a minute, far longer than the press, and serve every later fill.
  QImage canvas(2048, 2048, QImage::Format_ARGB32_Premultiplied);
  QPainter(&canvas).fillRect(canvas.rect(), Qt::white);

  SeenBox box;
  {
    faults::NoDescriptorLeft limit;
    ASSERT_EQ(limit.failure(), std::nullopt);
    box = Press(kJeu1);
  }
  ExpectRefused(box, "Trop de fichiers ouverts.", ResultsPath());
  ExpectNextPressSucceeds();
}

}  // namespace
