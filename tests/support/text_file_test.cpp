/*
 * Exercises buffered text output on real files, reading the bytes back to see when they reach the
 * disk. Text waits in a file's buffer until a line end, a full buffer, a close or the end of the
 * program sends it out. The tests with two writers and with a full disk check that a line goes out
 * as one unit. An error waits in a result shared by the files and holds back writes until IOResult
 * reads it, so the order of those calls matters.
 */
#include "support/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/exit_chain.h"
#include "support/support_state.h"
#include "tests/headless_pc.h"
#include "tests/scratch_dir.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSupportState(); }
  // Lost text is reported once, at the end of a program: not into the next test.
  void TearDown() override { ReportLostText(); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // Each record has the same length, so a torn one cannot pass for a whole one: the name padded to
  // 30, then 9, 21 and 3 characters, and a number that 10 + n % 90 keeps at two digits.
  static String255 Record(char who, int n) {
    std::string name = std::string(1, who) + std::to_string(n);
    return String255(name + std::string(30 - name.size(), ' ') + "   JULIET" +
                     std::string(21, ' ') + "   " + std::to_string(10 + n % 90));
  }
  // Every line of the file, which must all be whole records (68 characters).
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    // A tail without a line end is kept as a line of its own, so a record cut short shows up in
    // the comparison instead of vanishing.
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) {
        lines.push_back(text.substr(at));
        break;
      }
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  lmtest::HeadlessPc pc_;
  lmtest::ScratchDir scratch_{"lovemeter_textfile"};
  // Bound to a member of `scratch_`, so it has to be declared after it.
  const fs::path& dir_ = scratch_.path;
};

TEST_F(TextFileTest, ALineReachesTheFileAtItsEndALongerOneWhenTheBufferFills) {
  TextFile f;
  AssignFile(f, Path("log.txt"));
  RewriteFile(f);
  ASSERT_EQ(IOResult(), 0);
  WriteText(f, "ROMEO");
  EXPECT_EQ(Contents(Path("log.txt")), "");  // no line end yet: still buffered
  WriteText(f, "   JULIET");
  WriteLineEnd(f);
  EXPECT_EQ(Contents(Path("log.txt")), "ROMEO   JULIET\r\n");  // on disk before any close
  WriteText(f, String255(std::string(130, 'b')));
  // The first line takes 14 + 2 = 16 bytes. Of the 130 letters one full buffer has gone out; the
  // rest waits for CloseFile.
  EXPECT_EQ(Contents(Path("log.txt")).size(), 16 + kTextBufferSize);
  CloseFile(f);
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(Contents(Path("log.txt")), "ROMEO   JULIET\r\n" + std::string(130, 'b'));
}

// Both files are open at once and take turns. If `a` wrote at a position of its own instead of the
// file's current end, it would overwrite what `b` had added in between.
TEST_F(TextFileTest, TwoWritersAppendingToOneLogNeverTearARecord) {
  const std::string log = Path("shared.log");
  TextFile a, b;
  AssignFile(a, log);
  RewriteFile(a);
  AssignFile(b, log);
  AppendFile(b);
  ASSERT_EQ(IOResult(), 0);
  for (int i = 0; i < 20; ++i) {
    WriteText(a, Record('A', i));
    WriteLineEnd(a);
    WriteText(b, Record('B', i));
    WriteLineEnd(b);
  }
  CloseFile(a);
  CloseFile(b);
  const std::vector<std::string> lines = Lines(Contents(log));
  ASSERT_EQ(lines.size(), 40u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], Record(i % 2 == 0 ? 'A' : 'B', static_cast<int>(i / 2)).View());
  }
}

TEST_F(TextFileTest, TwoProgramsAppendingAtOnceNeverTearARecord) {
  const std::string log = Path("shared.log");
  std::ofstream(log).close();
  constexpr int kRecords = 400;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    if (writers[w] == 0) {
      TextFile f;
      AssignFile(f, log);
      AppendFile(f);
      for (int i = 0; i < kRecords; ++i) {
        WriteText(f, Record(w == 0 ? 'A' : 'B', i));
        WriteLineEnd(f);
      }
      CloseFile(f);
      // The child must not return into the test framework and run the rest of the tests a second
      // time. Its exit status is how a write error reaches the parent.
      _exit(IOResult() == 0 ? 0 : 1);
    }
  }
  for (pid_t pid : writers) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<std::string> lines = Lines(Contents(log));
  ASSERT_EQ(lines.size(), 2u * kRecords);
  int next[2] = {0, 0};  // each writer's records come in its own order
  for (const std::string& line : lines) {
    const int w = line[0] == 'A' ? 0 : 1;
    // The two writers may interleave in any way, but each one's numbers must run 0, 1, 2 and so on
    // without a gap or a repeat.
    ASSERT_EQ(line, Record(line[0], next[w]).View());
    ++next[w];
  }
}

TEST_F(TextFileTest, OnAFullDiskALineReachesTheFileWholeOrNotAtAll) {
  const fs::path small = dir_ / "small";
  fs::create_directory(small);
  if (mount("lovemeter", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "a small tmpfs cannot be mounted here (" << std::strerror(errno)
                 << "); the full-device case runs on /dev/full";
  }
  // Runs on an early return from a failed assertion too, and before the scratch folder is cleaned
  // up, as `scratch_` outlives the test body. MNT_DETACH works even while something there is still
  // open.
  struct Unmount {
    const fs::path& at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{small};
  // A log whose last page has 30 bytes left, on a disk with no page left.
  const std::string log = (small / "cinta.log").string();
  // 4064 letters and a two-byte line end make 4066 bytes, 30 short of a 4096-byte page.
  const std::string old = std::string(4096 - 30 - 2, 'x') + "\r\n";
  std::ofstream(log, std::ios::binary) << old;
  {
    const int fd = ::open((small / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    std::array<char, 4096> block{};
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // Single bytes use up what a whole block could no longer fill, so the log's own last page is
    // the only room left.
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
  }
  TextFile f;
  AssignFile(f, log);
  AppendFile(f);
  ASSERT_EQ(IOResult(), 0);
  WriteLineEnd(f);  // two bytes: they fit
  EXPECT_EQ(IOResult(), 0);
  WriteText(f, Record('A', 1));
  WriteLineEnd(f);  // seventy bytes: only 28 would
  EXPECT_EQ(IOResult(), kIoWriteFault);
  EXPECT_TRUE(f.lost_text);
  CloseFile(f);
  // The 28 bytes that had room must not hold the beginning of the refused record: the log still
  // ends at a whole line.
  EXPECT_EQ(Contents(log), old + "\r\n");
}

TEST_F(TextFileTest, RewriteEmptiesAnExistingFile) {
  // Longer than the new text, so anything left of the old contents would show.
  Put(Path("old.txt"), "old contents");
  TextFile f;
  AssignFile(f, Path("old.txt"));
  RewriteFile(f);
  WriteText(f, "new");
  CloseFile(f);
  EXPECT_EQ(Contents(Path("old.txt")), "new");
}

TEST_F(TextFileTest, AppendCutsAtTheFirstCtrlZOfTheLastBlock) {
  // The cut drops the mark and all that follows it, so "cd" goes too in the second case. That
  // literal is written in two parts because c and d are hex digits and would be read as part of
  // the \x1A escape. In the fourth case the mark is at offset 1 of 202 bytes, well before the last
  // 128.
  struct Case {
    std::string before, after;
  } cases[] = {
      {"line\r\n\x1A", "line\r\nmore"},
      {"ab\x1A"
       "cd\x1A",
       "abmore"},
      {"no mark\r\n", "no mark\r\nmore"},
      // A Ctrl-Z further back than the last 128 bytes is text like any other.
      {"x\x1A" + std::string(200, 'y'), "x\x1A" + std::string(200, 'y') + "more"},
      {std::string(200, 'y') + "\x1A", std::string(200, 'y') + "more"},
  };
  for (const Case& c : cases) {
    Put(Path("app.txt"), c.before);
    TextFile f;
    AssignFile(f, Path("app.txt"));
    AppendFile(f);
    ASSERT_EQ(IOResult(), 0);
    WriteText(f, "more");
    CloseFile(f);
    EXPECT_EQ(Contents(Path("app.txt")), c.after);
  }
}

TEST_F(TextFileTest, AnErrorIsRecordedStopsWritesAndIsClearedByReading) {
  TextFile missing;
  AssignFile(missing, Path("no/such/dir/log.txt"));
  RewriteFile(missing);
  TextFile good;
  AssignFile(good, Path("good.txt"));
  // Opening works even while the error from `missing` is waiting, and leaves that error in place.
  // Only the write after it is dropped, which is why "kept" can be written later without opening
  // the file again.
  RewriteFile(good);
  WriteText(good, "lost");
  const int code = IOResult();
  EXPECT_EQ(code, kIoPathNotFound);
  EXPECT_EQ(IOResult(), 0);  // reading cleared it
  WriteText(good, "kept");
  CloseFile(good);
  EXPECT_EQ(Contents(Path("good.txt")), "kept");
}

TEST_F(TextFileTest, ADirectoryCannotBeOpened) {
  TextFile f;
  AssignFile(f, dir_.string());
  RewriteFile(f);
  // Reading the result also clears it, so the check after AppendFile sees that call's own error.
  EXPECT_NE(IOResult(), 0);
  AppendFile(f);
  EXPECT_NE(IOResult(), 0);
}

TEST_F(TextFileTest, WritingAClosedFileIsAnError) {
  TextFile f;
  AssignFile(f, Path("never.txt"));
  WriteText(f, "x");
  EXPECT_EQ(IOResult(), kIoNotOpen);
}

TEST_F(TextFileTest, EveryEndOfTheProgramFlushesBufferedRecords) {
  lmtest::HeadlessPc pc;
  static TextFile f;
  const std::string path = Path("end.txt");
  const int code = RunProgram([&] {
    AssignFile(f, path);
    RewriteFile(f);
    // Without a line end the text is still in the buffer when Halt ends the program, and nothing
    // in the program closes the file.
    WriteText(f, "record");
    Halt(1);
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(Contents(path), "record");
  // Closed only after the contents are checked: an earlier close would write the text itself and
  // prove nothing about the flush at the end.
  CloseFile(f);
}

}  // namespace
}  // namespace lm
