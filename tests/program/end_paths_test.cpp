// Every way the built program ends: its exit code, its message, and the DOS
// screen back with the exit notice printed on it.
#include <gtest/gtest.h>

#include "tests/program/run_lovemeter.h"

namespace lmtest {
namespace {

using EndPaths = ProgramTest;

void ExpectNoticeOnTheDosScreen(const Outcome& run) {
  ASSERT_FALSE(run.screens.empty());
  const Screen& last = run.screens.back();
  EXPECT_EQ(last.header.substr(0, 11), "== mode 3 p");
  EXPECT_TRUE(last.Contains(2, "Terima kasih sudah memakai LOVEMETER!"));
  EXPECT_TRUE(last.Contains(3, "Rp 10,000.00 saja."));
  EXPECT_FALSE(last.Contains(4, "BERAPA"));  // the program's screen is gone
  int notices = 0;
  for (const std::string& row : last.rows) notices += row.find("10,000.00") != std::string::npos;
  EXPECT_EQ(notices, 1);
}

TEST_F(EndPaths, TheUsersYes) {
  const Outcome run = Lovemeter(kPastIntro + R"(Esc "Y")");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "");
  ExpectNoticeOnTheDosScreen(run);
}

TEST_F(EndPaths, ALogThatCannotBeOpened) {
  const Outcome run = Lovemeter(kPastIntro, {"missing/cinta.log"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "\r\nGagal membuka file " + (dir_ / "missing/cinta.log").string() + "\r\n");
  ExpectNoticeOnTheDosScreen(run);
}

TEST_F(EndPaths, TooLittleMemoryForTheKeeper) {
  const Outcome run = Lovemeter("Enter", {}, {{"LOVEMETER_HEAP", "16383"}});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "\r\nFatal error :\r\nNot enough memory.\r\n");
  ExpectNoticeOnTheDosScreen(run);
}

TEST_F(EndPaths, TooLittleMemoryForTheIntro) {
  // 16384 bytes pass the keeper's check but leave nothing for the picture
  // buffer; 49151 leave it one byte short of the offset table.
  for (const char* heap : {"16384", "49151"}) {
    const Outcome run = Lovemeter("Enter", {}, {{"LOVEMETER_HEAP", heap}});
    EXPECT_EQ(run.exit_code, 1) << heap;
    EXPECT_EQ(run.out, "\r\nError 203: Heap overflow error.\r\n") << heap;
    ExpectNoticeOnTheDosScreen(run);
  }
  EXPECT_EQ(Lovemeter(kPastIntro + R"(Esc "y")", {}, {{"LOVEMETER_HEAP", "65536"}}).exit_code, 0);
}

TEST_F(EndPaths, AScriptThatRunsOutStillRestoresAndFlushesTheLog) {
  const Outcome run = Lovemeter(kPastIntro + R"("A" Enter "B" Enter Space)", {"cinta.log"});
  EXPECT_EQ(run.exit_code, 3);
  ExpectNoticeOnTheDosScreen(run);
  // The record was still in the 128-byte buffer when the program ended.
  const std::string log = ReadAll(dir_ / "cinta.log");
  EXPECT_NE(log.find("A                                B"), std::string::npos) << log;
}

}  // namespace
}  // namespace lmtest
