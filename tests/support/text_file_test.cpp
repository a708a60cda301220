#include "support/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

  lmtest::ScratchDir scratch_{"lovemeter_textfile"};
  const fs::path& dir_ = scratch_.path;
};

TEST_F(TextFileTest, WritesReachTheFileWhenTheBufferFillsAndAtClose) {
  TextFile f;
  AssignFile(f, String255(Path("log.txt")));
  RewriteFile(f);
  ASSERT_EQ(IOResult(), 0);
  WriteText(f, String255(std::string(100, 'a')));
  WriteLineEnd(f);
  EXPECT_EQ(Contents(Path("log.txt")), "");  // 102 bytes: still buffered
  WriteText(f, String255(std::string(30, 'b')));
  EXPECT_EQ(Contents(Path("log.txt")).size(), kTextBufferSize);
  CloseFile(f);
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(Contents(Path("log.txt")), std::string(100, 'a') + "\r\n" + std::string(30, 'b'));
}

TEST_F(TextFileTest, RewriteEmptiesAnExistingFile) {
  Put(Path("old.txt"), "old contents");
  TextFile f;
  AssignFile(f, String255(Path("old.txt")));
  RewriteFile(f);
  WriteText(f, "new");
  CloseFile(f);
  EXPECT_EQ(Contents(Path("old.txt")), "new");
}

TEST_F(TextFileTest, AppendCutsAtTheFirstCtrlZOfTheLastBlock) {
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
    AssignFile(f, String255(Path("app.txt")));
    AppendFile(f);
    ASSERT_EQ(IOResult(), 0);
    WriteText(f, "more");
    CloseFile(f);
    EXPECT_EQ(Contents(Path("app.txt")), c.after);
  }
}

TEST_F(TextFileTest, AnErrorIsRecordedStopsWritesAndIsClearedByReading) {
  TextFile missing;
  AssignFile(missing, String255(Path("no/such/dir/log.txt")));
  RewriteFile(missing);
  TextFile good;
  AssignFile(good, String255(Path("good.txt")));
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
  AssignFile(f, String255(dir_.string()));
  RewriteFile(f);
  EXPECT_NE(IOResult(), 0);
  AppendFile(f);
  EXPECT_NE(IOResult(), 0);
}

TEST_F(TextFileTest, WritingAClosedFileIsAnError) {
  TextFile f;
  AssignFile(f, String255(Path("never.txt")));
  WriteText(f, "x");
  EXPECT_EQ(IOResult(), kIoNotOpen);
}

TEST_F(TextFileTest, EveryEndOfTheProgramFlushesBufferedRecords) {
  lmtest::HeadlessPc pc;
  static TextFile f;
  const std::string path = Path("end.txt");
  const int code = RunProgram([&] {
    AssignFile(f, String255(path));
    RewriteFile(f);
    WriteText(f, "record");
    Halt(1);
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(Contents(path), "record");
  CloseFile(f);
}

}  // namespace
}  // namespace lm
