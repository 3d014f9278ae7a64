#include "runtime/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "tests/support/file_bytes.h"
#include "tests/support/listings.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  std::string Contents() const { return support::ReadBytes(path_); }

  // Runs op and returns the code of the IoError it raises, or -1.
  template <typename Op>
  static int CodeOf(Op op) {
    try {
      op();
    } catch (const rt::IoError& e) {
      return e.code();
    }
    return -1;
  }

  // Runs the writer in a child process under a file-size limit, SIGXFSZ ignored so that a write
  // past the limit fails (EFBIG); the child's exit status, or -1 when it did not exit.
  static int ExitStatusAtSizeLimit(rlim_t limit, const std::function<int()>& writer) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit to{limit, limit};
      ::setrlimit(RLIMIT_FSIZE, &to);
      _exit(writer());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  support::TempDir temp_{support::TempDir::Mode::kStayOut};
  const fs::path dir_ = temp_.path();
  const std::string path_ = temp_.File("Resultats.txt");
};

TEST_F(TextFileTest, WritesLinesEndedByCrLfAndEmptiesAnOldFile) {
  std::ofstream(path_) << "an older and much longer content that must go away";
  rt::TextFile file;
  file.Rewrite(path_.c_str());
  file.Write("Point\tX");
  file.WriteLine();
  file.Write(std::string(5000, 'x'));  // more than the buffer holds
  file.WriteLine();
  file.Close();
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(Contents(), "Point\tX\r\n" + std::string(5000, 'x') + "\r\n");
}

TEST_F(TextFileTest, FailuresCarryTheirCodeAndReleaseTheFile) {
  rt::TextFile file;
  fs::create_directory(dir_ / "dir");
  EXPECT_EQ(CodeOf([&] { file.Rewrite((dir_ / "dir").c_str()); }), 5);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(CodeOf([&] { file.Rewrite((dir_ / "missing" / "f.txt").c_str()); }), 3);

  // /dev/full takes the open and fails the write, here when the buffer is written at Close.
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "/dev/full is not writable here";
  file.Rewrite("/dev/full");
  file.Write("line");
  file.WriteLine();
  EXPECT_EQ(CodeOf([&] { file.Close(); }), 112);
  EXPECT_FALSE(file.is_open());

  // Released, so the same object can write again.
  file.Rewrite(path_.c_str());
  file.Write("ok");
  file.Close();
  EXPECT_EQ(Contents(), "ok");
}

// A write that fails half way on a regular file (here at the file-size limit, in a child process)
// leaves no part of the old content, and no piece of a line longer than the buffer, which goes to
// the system in pieces: only the whole line before it.
TEST_F(TextFileTest, AFailedWriteLeavesOnlyTheWholeLinesOfTheNewText) {
  std::ofstream(path_) << std::string(20000, 'o');
  const std::string first = "first";
  const std::string longer(10000, 'n');
  constexpr rlim_t kLimit = 6000;
  const int status = ExitStatusAtSizeLimit(kLimit, [&] {
    rt::TextFile file;
    const int code = CodeOf([&] {
      file.Rewrite(path_.c_str());
      file.Write(first);
      file.WriteLine();
      file.Write(longer);
      file.WriteLine();
      file.Close();
    });
    return code == 112 && !file.is_open() ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Contents(), first + "\r\n");
}

// Lines of many lengths, together more than two buffers, as the text of a file and one by one.
struct Lines {
  std::vector<std::string> each;
  std::string text;  // each line followed by CR LF
};

Lines ManyLines() {
  Lines lines;
  for (int i = 0; i < 200; ++i) {
    lines.each.emplace_back(static_cast<std::size_t>(i * 37 % 90 + 1),
                            static_cast<char>('a' + i % 26));
    lines.text += lines.each.back() + "\r\n";
  }
  return lines;
}

// The buffer goes out as whole lines: a run stopped without Close (by an error that leaves the
// command) leaves the lines written out so far, none of them cut.
TEST_F(TextFileTest, TheBufferGoesOutAsWholeLines) {
  const Lines lines = ManyLines();
  const std::vector<std::size_t> ends = listings::WriteEnds(lines.text, rt::TextFile::kBufferSize);
  ASSERT_GE(ends.size(), 3u);
  {
    rt::TextFile file;
    file.Rewrite(path_.c_str());
    for (const std::string& line : lines.each) {
      file.Write(line);
      file.WriteLine();
    }
  }
  const std::string contents = Contents();
  EXPECT_EQ(contents, lines.text.substr(0, ends[ends.size() - 2]));
  EXPECT_TRUE(contents.ends_with("\r\n"));
  EXPECT_GT(contents.size(), rt::TextFile::kBufferSize);
}

// A write that fails at a file-size limit (in a child process, SIGXFSZ ignored) is taken up to the
// limit, which may fall inside a line, and then refused. The file is cut back to the last whole
// line before the limit, whichever byte the limit falls on, and never holds part of the line being
// written; the limits tried include those inside the line that crosses the end of the first
// buffer, and those of the write at the close.
TEST_F(TextFileTest, AFailedWriteLeavesOnlyWholeLines) {
  const Lines lines = ManyLines();
  const std::size_t crossing_start = lines.text.rfind("\r\n", rt::TextFile::kBufferSize - 1) + 2;
  ASSERT_LT(crossing_start + 1, rt::TextFile::kBufferSize);
  const rlim_t limits[] = {1,
                           100,
                           crossing_start - 1,
                           crossing_start,
                           crossing_start + 1,
                           rt::TextFile::kBufferSize - 1,
                           rt::TextFile::kBufferSize,
                           rt::TextFile::kBufferSize + 1,
                           8191,
                           9000};
  int inside_a_line = 0;
  for (const rlim_t limit : limits) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    // The exit status is the line being written when the error came, the count of lines when it
    // came at the close.
    const int status = ExitStatusAtSizeLimit(limit, [&] {
      rt::TextFile file;
      file.Rewrite(path_.c_str());
      std::size_t i = 0;
      const int code = CodeOf([&] {
        for (; i < lines.each.size(); ++i) {
          file.Write(lines.each[i]);
          file.WriteLine();
        }
        file.Close();
      });
      return code == 112 ? static_cast<int>(i) : 255;
    });
    if (status < 0 || status == 255) {
      ADD_FAILURE() << "the child ended with " << status;
      continue;
    }
    const std::size_t failing = static_cast<std::size_t>(status);
    std::size_t before = 0;
    for (std::size_t i = 0; i < failing; ++i) before += lines.each[i].size() + 2;
    // What the system took: up to the limit, and none of the line being written.
    const std::size_t taken = std::min<std::size_t>(limit, before);
    const std::size_t last_end = lines.text.rfind('\n', taken - 1);
    const std::size_t whole = last_end == std::string::npos ? 0 : last_end + 1;
    if (whole != taken) ++inside_a_line;
    EXPECT_EQ(Contents(), lines.text.substr(0, whole));
  }
  EXPECT_GT(inside_a_line, 0);
}

// An error that leaves the command skips Close: what the object wrote stays, and nothing of the
// longer old content behind it.
TEST_F(TextFileTest, AFileLeftWithoutCloseHoldsOnlyWhatReachedIt) {
  const std::string old_content(3 * rt::TextFile::kBufferSize, 'o');
  const std::string text(rt::TextFile::kBufferSize + 100, 'n');
  for (const std::size_t written : {std::size_t{0}, std::size_t{10}, text.size()}) {
    std::ofstream(path_) << old_content;
    {
      rt::TextFile file;
      file.Rewrite(path_.c_str());
      file.Write(std::string_view(text).substr(0, written));
    }
    const std::string contents = Contents();
    EXPECT_EQ(contents, text.substr(0, contents.size())) << written << " bytes written";
    EXPECT_LE(contents.size(), written);
  }
}

// Another writer's lock of either kind that Linux programs take: flock, or a record lock of
// fcntl (an open-file-description lock conflicts with both kinds, whoever holds them).
TEST_F(TextFileTest, AFileLockedByAnotherWriterIsLeftAsItIs) {
  const struct {
    const char* name;
    bool (*lock)(int fd);
  } locks[] = {
      {"flock", [](int fd) { return ::flock(fd, LOCK_EX) == 0; }},
      {"fcntl record lock",
       [](int fd) {
         struct flock whole = {};
         whole.l_type = F_WRLCK;
         whole.l_whence = SEEK_SET;
         return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
       }},
  };
  for (const auto& lock : locks) {
    SCOPED_TRACE(lock.name);
    std::ofstream(path_) << "kept";
    const int other = ::open(path_.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_TRUE(lock.lock(other));
    rt::TextFile file;
    EXPECT_EQ(CodeOf([&] { file.Rewrite(path_.c_str()); }), 32);
    EXPECT_EQ(Contents(), "kept");
    ::close(other);
    file.Rewrite(path_.c_str());
    file.Close();
    EXPECT_EQ(Contents(), "");
  }
}

// A named pipe nobody reads would hold the window for ever if the open waited for a reader.
TEST_F(TextFileTest, ANamedPipeWithoutReaderFailsAtOnce) {
  ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
  rt::TextFile file;
  EXPECT_EQ(CodeOf([&] { file.Rewrite(path_.c_str()); }), 31);
  EXPECT_FALSE(file.is_open());
}

}  // namespace
