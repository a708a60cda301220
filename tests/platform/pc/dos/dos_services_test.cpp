// The DOS file, device and memory services: DOS's numbers and error codes on
// the host's files, and outside text made visible.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/pc/dos/dos_files.h"
#include "platform/pc/dos/dos_memory.h"
#include "platform/pc/visible_text.h"
#include "tests/platform/platform_pc.h"
#include "tests/scratch_dir.h"

namespace pc::dos {
namespace {

namespace fs = std::filesystem;

// The span only views the characters, so the text must outlive it; the callers here pass string
// literals.
std::span<const uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Binary mode keeps CR LF pairs as they were written. A file that cannot be opened reads as empty
// text, so compare with non-empty contents to prove that it exists.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// GoogleTest builds a new fixture for each test, so each has its own scratch_ member and Path
// names files inside it.
class DosFiles : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return (scratch_.path / name).string(); }
  lmtest::ScratchDir scratch_{"lovemeter_dos"};
};

TEST_F(DosFiles, CreateWriteSeekReadAndAZeroByteWriteCuts) {
  const auto h = CreateFile(Path("f.txt"));
  ASSERT_TRUE(h.ok());
  EXPECT_GE(h.value, kFirstFileHandle);
  EXPECT_EQ(WriteFile(h.value, Bytes("hello, world")).value, 12);
  // Five back from the end of 12 bytes is offset 7, the start of "world".
  EXPECT_EQ(SeekFile(h.value, -5, SeekOrigin::kEnd).value, 7);
  std::array<uint8_t, 16> buffer{};
  // The buffer has room for 16 bytes, but the read stops at the end of the file and reports 5.
  EXPECT_EQ(ReadFile(h.value, buffer).value, 5);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "world");
  EXPECT_EQ(SeekFile(h.value, 5, SeekOrigin::kStart).value, 5);
  // An empty write sets the file's length to the current position, here 5, so "hello" is left. A
  // plain host write of no bytes would not cut anything.
  EXPECT_TRUE(WriteFile(h.value, {}).ok());
  EXPECT_EQ(CloseFile(h.value), DosError::kNone);
  EXPECT_EQ(Contents(Path("f.txt")), "hello");
  EXPECT_EQ(CloseFile(h.value), DosError::kInvalidHandle);
}

TEST_F(DosFiles, WritesPlacedAtTheEndLandThereWhateverThePosition) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is opened again.
  std::ofstream(Path("log.txt"), std::ios::binary) << "old\r\n";
  const auto h = OpenFile(Path("log.txt"), Access::kReadWrite, Placement::kAtEnd);
  ASSERT_TRUE(h.ok());
  // Without kAtEnd, this seek would make the write replace "old".
  SeekFile(h.value, 0, SeekOrigin::kStart);
  WriteFile(h.value, Bytes("new\r\n"));
  CloseFile(h.value);
  EXPECT_EQ(Contents(Path("log.txt")), "old\r\nnew\r\n");
}

TEST_F(DosFiles, FailuresCarryDosErrorCodes) {
  // The file and the directory must exist before the table below, because its calls run while the
  // array is being filled.
  std::ofstream(Path("there.txt")) << "x";
  fs::create_directory(Path("dir"));
  struct Case {
    const char* what;
    DosResult<Handle> result;
    DosError expected;
  } cases[] = {
      {"open a missing file", OpenFile(Path("missing.txt"), Access::kWrite),
       DosError::kFileNotFound},
      {"create in a missing directory", CreateFile(Path("no/such.txt")), DosError::kPathNotFound},
      {"create anew over a file", CreateNewFile(Path("there.txt")), DosError::kFileExists},
      {"open a directory", OpenFile(Path("dir"), Access::kRead), DosError::kAccessDenied},
      {"a name longer than the host takes", CreateFile(Path(std::string(300, 'n').c_str())),
       DosError::kPathNotFound},
      {"a path holding NUL", CreateFile(std::string_view("a\0b", 3)), DosError::kPathNotFound},
  };
  // The NUL case passes an explicit length of 3; made from the bare literal, the view would end at
  // "a" and name a valid file.
  for (const Case& c : cases) EXPECT_EQ(c.result.error, c.expected) << c.what;
  EXPECT_EQ(Contents(Path("there.txt")), "x");  // creating anew left it alone
  // The handle just below the first file handle is refused like one that was never opened.
  EXPECT_EQ(WriteFile(kFirstFileHandle - 1, Bytes("x")).error, DosError::kInvalidHandle);
}

TEST_F(DosFiles, AProgramHasTwentyHandlesFiveOfThemDosOwn) {
  std::vector<Handle> open;
  // Opens until the table is full, so the count is found by running out and not assumed.
  for (;;) {
    const auto h = OpenFile("/dev/null", Access::kWrite);
    if (!h.ok()) {
      EXPECT_EQ(h.error, DosError::kTooManyOpenFiles);
      break;
    }
    open.push_back(h.value);
  }
  EXPECT_EQ(open.size(), kHandleCount - kFirstFileHandle);
  // Success for each close also shows that the handles were all different, since closing one twice
  // gives kInvalidHandle.
  for (Handle h : open) EXPECT_EQ(CloseFile(h), DosError::kNone);
}

TEST_F(DosFiles, DeviceNamesOpenTheirDevicesAndSaySo) {
  // The console part needs a running machine, as its output ends up in the display and in video
  // memory.
  lmtest::PlatformPc pc;
  const auto nul = CreateFile(Path("Nul.txt"));  // any directory, case and extension
  ASSERT_TRUE(nul.ok());
  EXPECT_EQ(GetDeviceInformation(nul.value).value, kInfoDevice | kInfoNul);
  // The null device reports all 4 bytes as written though it keeps none.
  EXPECT_EQ(WriteFile(nul.value, Bytes("gone")).value, 4);
  CloseFile(nul.value);
  EXPECT_FALSE(fs::exists(Path("Nul.txt")));

  const auto con = OpenFile("con", Access::kWrite);
  ASSERT_TRUE(con.ok());
  // Only this bit is tested, so the console may carry other information bits; the null device
  // above is compared whole.
  EXPECT_EQ(GetDeviceInformation(con.value).value & kInfoConsoleOutput, kInfoConsoleOutput);
  WriteFile(con.value, Bytes("hi"));
  CloseFile(con.value);
  EXPECT_EQ(pc.display().Console(), "hi");  // through the BIOS teletype
  EXPECT_EQ(pc.memory().Byte(pc::kColorSegment, 0), 'h');
  // Text memory holds a character byte and then an attribute byte, so the second character is at
  // offset 2.
  EXPECT_EQ(pc.memory().Byte(pc::kColorSegment, 2), 'i');

  const auto file = CreateFile(Path("plain.txt"));
  EXPECT_EQ(GetDeviceInformation(file.value).value & kInfoDevice, 0);
  CloseFile(file.value);
}

TEST_F(DosFiles, AFullDeviceTakesNothingWithoutAnErrorCode) {
  // Linux fails writes to /dev/full with "no space left". DOS reports a full disk as success with
  // a short count, so callers must compare the count with the length they asked for.
  const auto full = OpenFile("/dev/full", Access::kWrite);
  ASSERT_TRUE(full.ok());
  const auto written = WriteFile(full.value, Bytes("record\r\n"));
  EXPECT_TRUE(written.ok());
  EXPECT_EQ(written.value, 0);
  CloseFile(full.value);
}

TEST_F(DosFiles, AttributesAndTheCurrentDirectory) {
  std::ofstream(Path("f.txt")) << "x";
  EXPECT_EQ(GetFileAttributes(Path("f.txt")).value & kAttrArchive, kAttrArchive);
  EXPECT_EQ(GetFileAttributes(scratch_.path.string()).value, kAttrDirectory);
  EXPECT_EQ(GetFileAttributes(Path("missing")).error, DosError::kFileNotFound);
  // A missing directory gives the same code as a missing file here, whereas CreateFile answers
  // kPathNotFound.
  EXPECT_EQ(GetFileAttributes(Path("missing/f")).error, DosError::kFileNotFound);
  // No such file was made: the name counts as the printer device, even with a directory and an
  // extension.
  EXPECT_TRUE(GetFileAttributes(Path("LPT1.LOG")).ok());
  EXPECT_EQ(GetCurrentDirectory().value, fs::current_path().string());
}

TEST(DosMemory, ParagraphsFromTheBudgetAndBack) {
  pc::Settings settings = lmtest::TestSettings();
  // A paragraph is 16 bytes; 1000 / 16 is 62.5, and the half is not usable.
  settings.heap_bytes = 1000;  // 62 whole paragraphs
  lmtest::PlatformPc pc(settings);
  // Asking for more than can exist is the DOS way to learn the largest free block.
  EXPECT_EQ(AllocateMemory(0xFFFF).largest_free, 62);
  const Allocation a = AllocateMemory(60);
  ASSERT_EQ(a.error, DosError::kNone);
  a.block[60 * 16 - 1] = 1;  // all of it is usable
  // 62 less 60 leaves 2, so blocks cost no extra paragraph from the budget and a request for 3
  // must fail.
  const Allocation refused = AllocateMemory(3);
  EXPECT_EQ(refused.error, DosError::kInsufficientMemory);
  EXPECT_EQ(refused.largest_free, 2);
  // Freeing reports the block's size in paragraphs. The second call shows that a freed block is no
  // longer known, and the last probe that all 62 came back.
  EXPECT_EQ(FreeMemory(a.block).value, 60);
  EXPECT_EQ(FreeMemory(a.block).error, DosError::kInvalidBlock);
  EXPECT_EQ(AllocateMemory(0xFFFF).largest_free, 62);
}

// A control byte becomes ^ and the character 40h above it, so 1Bh is ^[, and 7Fh is ^?. A byte
// outside valid UTF-8 becomes M- and its low seven bits spelt the same way: E9h gives 69h, hence
// M-i. C2h 9Bh is valid UTF-8 for one control, so it gives a single M-^[ and not two marks.
TEST(VisibleText, ControlsAndStrayBytesAreSpeltOut) {
  struct Case {
    // Inputs are std::string so that one can hold a NUL, given with its length. The C1 case is
    // split into two literals because "\x9B1" would read the 1 as another hex digit.
    std::string in, out;
  } cases[] = {
      {"/home/ani/cinta.log", "/home/ani/cinta.log"},
      {"caf\xC3\xA9 \xE2\x99\xA5", "caf\xC3\xA9 \xE2\x99\xA5"},  // UTF-8 stays as it is
      {"\x1B[2J\x1B]0;x\x07", "^[[2J^[]0;x^G"},
      {"a\r\nb\tc\x7F", "a^M^Jb^Ic^?"},
      {"\xC2\x9B"
       "1m",
       "M-^[1m"},                       // CSI as a UTF-8 C1 control
      {"\x9B\xE9\xFF", "M-^[M-iM-^?"},  // bytes that are no UTF-8
      {std::string("n\0l", 3), "n^@l"},
  };
  for (const Case& c : cases) EXPECT_EQ(VisibleText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace pc::dos
