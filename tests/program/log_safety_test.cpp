// The log never loses or damages a record: what the program tests is what it
// opens, an existing log is never emptied, a write that fails is told, and
// outside text reaches the terminal only as visible characters.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>

#include "tests/program/run_lovemeter.h"

namespace lmtest {
namespace {

using LogSafety = ProgramTest;

const std::string kOld = "\r\nMinggu, 4 Januari 1998, 10:00:00 WIB\r\n\r\nOLD RECORD\r\n";
const std::string kHeader = "\r\nSenin, 5 Januari 1998, 14:03:09 WIB\r\n\r\n";
const std::string kOneCalculation = kPastIntro + R"("A" Enter "B" Enter Space dump Esc "y")";

void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(LogSafety, AnExistingLogBehindALongCurrentDirectoryKeepsItsRecords) {
  fs::path deep = dir_;
  while (deep.string().size() < 250) deep /= std::string(40, 'd');
  fs::create_directories(deep);
  Put(deep / "cinta.log", kOld);
  cwd_ = deep;
  ASSERT_EQ(Lovemeter(kOneCalculation, {"cinta.log"}).exit_code, 0);
  EXPECT_EQ(ReadAll(deep / "cinta.log").substr(0, kOld.size() + kHeader.size()), kOld + kHeader);
}

TEST_F(LogSafety, AnArgumentLongerThan255CharactersNamesItsOwnFile) {
  fs::path relative;
  while (relative.string().size() < 280) relative /= std::string(50, 'e');
  fs::create_directories(dir_ / relative);
  relative /= "cinta.log";
  Put(dir_ / relative, kOld);
  ASSERT_EQ(Lovemeter(kOneCalculation, {relative.string()}).exit_code, 0);
  EXPECT_EQ(ReadAll(dir_ / relative).substr(0, kOld.size() + kHeader.size()), kOld + kHeader);
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 4u);  // the log, the screen dump, standard output and error
}

TEST_F(LogSafety, DotDotThroughALinkedDirectoryOpensTheShellsFileAndShowsIt) {
  // here/link -> ../other/deep: link/.. is other/ for the shell and the
  // kernel, never here/.
  fs::create_directories(dir_ / "here");
  fs::create_directories(dir_ / "other" / "deep");
  fs::create_directory_symlink("../other/deep", dir_ / "here" / "link");
  Put(dir_ / "other" / "cinta.log", kOld);
  cwd_ = dir_ / "here";
  const Outcome run = Lovemeter(kOneCalculation, {"link/../cinta.log"});
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_FALSE(fs::exists(dir_ / "here" / "cinta.log"));
  EXPECT_EQ(ReadAll(dir_ / "other" / "cinta.log").substr(0, kOld.size() + kHeader.size()),
            kOld + kHeader);
  const std::string shown =
      (fs::canonical(dir_) / "other" / "cinta.log").string().substr(0, 70);  // row 1 cuts at 70
  EXPECT_EQ(run.screens[0].Text(1, 2, static_cast<int>(1 + shown.size())), shown);
}

TEST_F(LogSafety, PathsTheHostCannotTakeGiveTheOpenFailure) {
  const std::string too_long_a_name(300, 'x');
  Outcome run = Lovemeter(kOneCalculation, {too_long_a_name});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "\r\nGagal membuka file " + (dir_ / too_long_a_name).string() + "\r\n");

  // A working directory that has been removed has no full path at all:
  // nothing is written anywhere else in its place.
  fs::create_directory(dir_ / "gone");
  cwd_ = dir_ / "gone";
  remove_cwd_ = true;
  const std::string name = "lovemeter_gone_" + std::to_string(getpid()) + ".log";
  run = Lovemeter(kOneCalculation, {name});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "\r\nGagal membuka file " + name + "\r\n");
  EXPECT_FALSE(fs::exists("/" + name));
  fs::remove("/" + name);
}

TEST_F(LogSafety, AFullDeviceIsToldOnTheFormAndAfterTheEnd) {
  const Outcome run =
      Lovemeter(kPastIntro + R"("A" Enter "B" Enter Space dump Esc "y")", {"/dev/full"});
  EXPECT_NE(run.exit_code, 0);
  EXPECT_EQ(run.out, "\r\nGagal menulis ke file /dev/full\r\n");
  ASSERT_GE(run.screens.size(), 1u);
  const std::string warning = "Gagal menulis ke file /dev/full";
  EXPECT_EQ(run.screens[0].Text(1, 2, static_cast<int>(1 + warning.size())), warning);
  EXPECT_EQ(run.screens[0].Attr(2, 1), 0xFB);  // light cyan on grey, blinking
}

TEST_F(LogSafety, AFifoIsALogOnlyWhileSomeoneReadsIt) {
  const fs::path fifo = dir_ / "cinta.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Nobody reads it: the open fails as a missing directory does.
  Outcome run = Lovemeter(kOneCalculation, {"cinta.fifo"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "\r\nGagal membuka file " + fifo.string() + "\r\n");

  // Read: every record reaches the reader, and only there.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  run = Lovemeter(kOneCalculation, {"cinta.fifo"});
  EXPECT_EQ(run.exit_code, 0) << run.out;
  std::string got(4096, '\0');
  const ssize_t n = ::read(reader, got.data(), got.size());
  ::close(reader);
  ASSERT_GT(n, 0);
  got.resize(static_cast<std::size_t>(n));
  EXPECT_EQ(got.substr(0, kHeader.size()), kHeader);
  EXPECT_NE(got.find("A                                B"), std::string::npos) << got;
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(LogSafety, ALinkToAFileNotThereYetMakesTheFileWhereItPoints) {
  // As the shell's >> does: the file is made at the end of the chain.
  fs::create_directory(dir_ / "logs");
  fs::create_symlink("logs/cinta.log", dir_ / "direct.log");
  fs::create_symlink("direct.log", dir_ / "chained.log");
  for (const char* link : {"direct.log", "chained.log"}) {
    fs::remove(dir_ / "logs" / "cinta.log");
    const Outcome run = Lovemeter(kOneCalculation, {link});
    ASSERT_EQ(run.exit_code, 0) << link << run.out;
    EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;
    EXPECT_EQ(ReadAll(dir_ / "logs" / "cinta.log").substr(0, kHeader.size()), kHeader) << link;
  }
}

TEST_F(LogSafety, ALoopOfLinksBeforeDotDotIsRefusedAsTheKernelRefusesIt) {
  fs::create_symlink("loop", dir_ / "loop");
  for (const char* name : {"loop/../cinta.log", "loop/cinta.log", "loop"}) {
    const Outcome run = Lovemeter(kOneCalculation, {name});
    EXPECT_EQ(run.exit_code, 1) << name;
    EXPECT_TRUE(run.out.starts_with("\r\nGagal membuka file ")) << name << run.out;
    EXPECT_NE(run.out.find(name), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(dir_ / "cinta.log")) << name;
  }
}

// Removes a folder and all in it, each step relative to the one before.
void RemoveTree(int parent, const char* name) {
  const int folder = ::openat(parent, name, O_DIRECTORY | O_NOFOLLOW);
  if (folder >= 0) {
    DIR* entries = ::fdopendir(folder);
    while (const dirent* entry = ::readdir(entries)) {
      const std::string_view child = entry->d_name;
      if (child == "." || child == "..") continue;
      if (entry->d_type == DT_DIR) {
        RemoveTree(folder, entry->d_name);
      } else {
        ::unlinkat(folder, entry->d_name, 0);
      }
    }
    ::closedir(entries);
  }
  ::unlinkat(parent, name, AT_REMOVEDIR);
}

// A folder deeper than PATH_MAX: the shell opens "cinta.log" in it, and so
// does the program, though its full name is longer than the host takes.
TEST_F(LogSafety, ALogDeeperThanTheHostsLongestPathIsKeptAndShown) {
  struct RemovedAtTheEnd {  // folder by folder: the scratch folder's removal is held by the length
    int parent;
    ~RemovedAtTheEnd() {
      RemoveTree(parent, "deep");
      ::close(parent);
    }
  } removed{::open(dir_.c_str(), O_DIRECTORY)};
  const std::string folder(200, 'd');
  int at = ::open(dir_.c_str(), O_DIRECTORY);
  fs::path deep = dir_;
  for (const char* name = "deep"; deep.string().size() <= PATH_MAX + 200; name = folder.c_str()) {
    ASSERT_EQ(::mkdirat(at, name, 0700), 0);
    const int next = ::openat(at, name, O_DIRECTORY);
    ::close(at);
    at = next;
    ASSERT_GE(at, 0);
    deep /= name;
  }
  cwd_ = deep;
  const Outcome run = Lovemeter(kOneCalculation, {"cinta.log"});
  const int log = ::openat(at, "cinta.log", O_RDONLY);
  ::close(at);
  ASSERT_EQ(run.exit_code, 0) << run.out;
  ASSERT_GE(log, 0);
  std::string got(4096, '\0');
  got.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(log, got.data(), got.size()))));
  ::close(log);
  EXPECT_EQ(got.substr(0, kHeader.size()), kHeader);
  EXPECT_NE(got.find("A                                B"), std::string::npos) << got;
  ASSERT_FALSE(run.screens.empty());
  const std::string shown = fs::canonical(dir_).string() + "/deep/" + folder;
  EXPECT_EQ(run.screens[0].Text(1, 2, 71), shown.substr(0, 70));
  EXPECT_TRUE(run.screens[0].Text(25, 59, 79).ends_with(" bytes free"));
  EXPECT_EQ(run.screens[0].Text(25, 59, 79).find("-1 bytes"), std::string::npos);
}

TEST_F(LogSafety, ControlCharactersOfAPathReachTheTerminalVisibly) {
  const Outcome run = Lovemeter(kOneCalculation, {"missing\x1b]0;pwned\x07/\x1b[31mcinta.log"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out,
            "\r\nGagal membuka file " + dir_.string() + "/missing^[]0;pwned^G/^[[31mcinta.log\r\n");
}

}  // namespace
}  // namespace lmtest
