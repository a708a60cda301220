// The built program, end to end, through the headless driver.
#include <gtest/gtest.h>

#include "tests/program/run_lovemeter.h"

namespace lmtest {
namespace {

// The clock starts at 14:03:07; the intro's first effect and its two-second
// wait have passed when the log is opened.
const std::string kHeader = "\r\nSenin, 5 Januari 1998, 14:03:09 WIB\r\n\r\n";

// Pads each name to 30 columns, so a record is 30 + 3 + 30 + 3 + 2 + 2 = 70 bytes with its CRLF.
// Names must be at most 30 bytes, since the unsigned subtraction would wrap for a longer one, and
// pct must be two characters, as in " 0".
std::string Record(const std::string& a, const std::string& b, const std::string& pct) {
  return a + std::string(30 - a.size(), ' ') + "   " + b + std::string(30 - b.size(), ' ') + "   " +
         pct + "\r\n";
}

using LoveMeter = ProgramTest;

TEST_F(LoveMeter, ACalculationShowsThePyramidTheBoxAndLogsTheRecord) {
  // The first dump is taken with the result box up and the second after Space has closed it, so
  // screens[0] and screens[1] show the two states of one run.
  const Outcome run = Lovemeter(
      kPastIntro + R"("ROMEO" Enter "JULIET" Enter dump Space dump Esc "y")", {"cinta.log"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_GE(run.screens.size(), 2u);
  const Screen& result = run.screens[0];
  // The expected rows fit a pyramid where each number is the last digit of the sum of the two
  // above it: 2+2=4, 2+3=5, 3+3=6 and so on give 4 5 6 6 5 4, then 9 1 2 1 9, 0 3 3 0, 3 6 3 and
  // finally 9 9, read as 99 percent. Each step goes two rows down and two columns in.
  EXPECT_EQ(result.Text(10, 11, 35), "2   2   3   3   3   2   2");
  EXPECT_EQ(result.Text(12, 13, 33), "4   5   6   6   5   4");
  EXPECT_EQ(result.Text(20, 21, 25), "9   9");
  // Attr takes column then row, the reverse of Text, so this is the first 9 at row 20, column 21.
  EXPECT_EQ(result.Attr(21, 20), 0x3E);  // yellow on cyan
  EXPECT_EQ(result.Text(18, 42, 59), "Kadar cinta kalian");
  EXPECT_EQ(result.Text(19, 42, 59), "sebesar 99 persen.");
  EXPECT_EQ(result.Attr(42, 19), 0x5F);  // white on magenta: the 70-99 band
  // "sebesar " fills columns 42 to 49, which puts the digits at 50 and 51. 0xDF is the box's 0x5F
  // with the blink bit 0x80 added.
  EXPECT_EQ(result.Attr(50, 19), 0xDF);  // the digits blink
  EXPECT_EQ(result.Attr(51, 19), 0xDF);
  EXPECT_EQ(result.Attr(2, 25), 0x78);  // key labels dark grey while the box is up
  const Screen& after = run.screens[1];
  EXPECT_FALSE(after.Contains(18, "Kadar cinta"));
  EXPECT_EQ(after.Text(20, 21, 25), "9   9");  // the pyramid stays
  EXPECT_EQ(after.Attr(2, 25), 0x74);          // labels red again
  // ReadAll opens the file in binary, so the CRLFs count too, and comparing the whole file also
  // proves that just one record was written.
  EXPECT_EQ(ReadAll(dir_ / "cinta.log"), kHeader + Record("ROMEO", "JULIET", "99"));
}

TEST_F(LoveMeter, F10CalculatesLikeEnter) {
  // F10 is pressed while the first field is still being edited, so the second name is never typed.
  const Outcome run = Lovemeter(kPastIntro + R"("TRU" F10 dump Space Esc "y")", {"cinta.log"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.screens[0].Contains(18, "Kadar cinta kalian"));
  const std::string log = ReadAll(dir_ / "cinta.log");
  // 33 characters are the name field and the gap after it: "TRU", 27 spaces of padding and 3 of
  // separator. The second name is left unchecked except through the total length below.
  EXPECT_EQ(log.substr(kHeader.size(), 33), "TRU" + std::string(30, ' '));
  EXPECT_EQ(log.size(), kHeader.size() + 70);
}

TEST_F(LoveMeter, HelpOpensWithF1AndClosesWithEachClosingKey) {
  // Keys that type a character carry their own quotes, because the script tells quoted text from
  // key names such as Esc. Each key gets a fresh run, with one dump before it and one after.
  for (const char* key : {"Enter", "Esc", "Space", R"("k")", R"("o")", R"("K")", R"("O")"}) {
    const Outcome run = Lovemeter(kPastIntro + std::string("F1 dump ") + key + R"( dump Esc "y")");
    ASSERT_EQ(run.exit_code, 0) << key << run.err;
    EXPECT_TRUE(run.screens[0].Contains(6, "LOVEMETER menebak")) << key;
    EXPECT_EQ(run.screens[0].Attr(2, 25), 0x78) << key;
    EXPECT_FALSE(run.screens[1].Contains(6, "LOVEMETER")) << key;
    EXPECT_EQ(run.screens[1].Attr(2, 25), 0x74) << key;
  }
  // A second F1, Up and an unlisted letter must all leave help open. The Enter after the dump
  // closes it, so that Esc then reaches the form and "y" can leave.
  const Outcome open = Lovemeter(kPastIntro + R"(F1 F1 Up "x" dump Enter Esc "y")");
  EXPECT_TRUE(open.screens[0].Contains(6, "LOVEMETER menebak"));
}

// A key pressed while the form waits is its field's first key, however long
// the wait: F1 opens help from the first-key stage, so the key typed after
// help closes still replaces the default name (the editing loop's F1 would
// let it insert).
TEST_F(LoveMeter, AKeyAfterAWaitIsTheFieldsFirstKey) {
  for (const char* wait : {"", "wait:250ms ", "wait:4s "}) {
    const Outcome run = Lovemeter(kPastIntro + wait + R"(F1 dump Esc "Q" dump Esc "y")");
    ASSERT_EQ(run.exit_code, 0) << wait << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_TRUE(run.screens[0].Contains(6, "LOVEMETER menebak")) << wait;
    // The four blanks after Q matter: they show that the default name was replaced, not merely
    // pushed along by an insert.
    EXPECT_EQ(run.screens[1].Text(10, 46, 50), "Q    ") << wait;
  }
}

TEST_F(LoveMeter, ExitDialogKeys) {
  const Outcome run =
      Lovemeter(kPastIntro + R"(Esc dump "t" dump Esc Esc dump Esc "x" F1 Up dump Enter)");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_GE(run.screens.size(), 4u);
  EXPECT_EQ(run.screens[0].Text(13, 29, 50), "Kembali ke DOS ? (Y/T)");
  EXPECT_EQ(run.screens[0].header, "== mode 3 page 0 cursor 52,13 shape 6,7");
  EXPECT_FALSE(run.screens[1].Contains(13, "Kembali"));
  EXPECT_FALSE(run.screens[2].Contains(13, "Kembali"));
  EXPECT_TRUE(run.screens[3].Contains(13, "Kembali"));  // x, F1 and Up ignored
  for (const char* yes : {R"("Y")", R"("y")"}) {
    // Status 0 proves the key was accepted, as a script that runs out of keys ends with status 3.
    EXPECT_EQ(Lovemeter(kPastIntro + std::string("Esc ") + yes).exit_code, 0) << yes;
  }
}

TEST_F(LoveMeter, DebugInAnyCaseOpensNoLog) {
  // The birthday sequence follows the intro's main cycle and takes its own Enter.
  const Outcome run = Lovemeter(kPastIntro + R"(png:birthday.png Enter wait:1s dump Esc "y")",
                                {"/DeBuG", "second.log"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Columns 1 to 71 hold the log's name in other runs and the clock starts at 72, so a blank
  // stretch here means no log is shown.
  EXPECT_EQ(run.screens[0].Text(1, 1, 71), std::string(71, ' '));
  EXPECT_EQ(run.screens[0].Text(1, 72, 79), "14:03:11");  // after both sequences and the waits
  EXPECT_EQ(run.screens[0].Text(25, 59, 79), std::string(21, ' '));
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    // These names come from the harness's redirections and the script's png step. Whatever else
    // turns up, second.log included, counts as a file the program made.
    if (name != "screen.txt" && name != "out.txt" && name != "err.txt" && name != "birthday.png") {
      ++files;
    }
  }
  EXPECT_EQ(files, 0);
}

TEST_F(LoveMeter, ASecondRunAppendsASecondHeader) {
  ASSERT_EQ(Lovemeter(kPastIntro + R"("A" Enter "B" Enter Space Esc "y")", {"cinta.log"}).exit_code,
            0);
  const Outcome second = Lovemeter(kPastIntro + R"(dump Esc "y")", {"cinta.log"});
  ASSERT_EQ(second.exit_code, 0);
  // Both runs start from the same fixed clock, so the two headers are identical. The second run
  // calculates nothing and adds only its header.
  EXPECT_EQ(ReadAll(dir_ / "cinta.log"), kHeader + Record("A", "B", " 0") + kHeader);
  EXPECT_EQ(
      second.screens[0].Text(1, 2, 1 + static_cast<int>((dir_ / "cinta.log").string().size())),
      (dir_ / "cinta.log").string());
  // The same colours as for a device, but steady: 0x7B lacks the blink bit that makes 0xFB.
  EXPECT_EQ(second.screens[0].Attr(2, 1), 0x7B);
  EXPECT_TRUE(second.screens[0].Text(25, 59, 79).ends_with(" bytes free"));
}

TEST_F(LoveMeter, ALogInAMissingDirectoryEndsBeforeTheMainScreen) {
  const Outcome run = Lovemeter(kPastIntro + "Enter", {"no/such/dir/cinta.log"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out,
            "\r\nGagal membuka file " + (dir_ / "no/such/dir/cinta.log").string() + "\r\n");
  ASSERT_FALSE(run.screens.empty());
  // The script has no dump, so the last screen is the one written as the program ends.
  EXPECT_FALSE(run.screens.back().Contains(4, "BERAPA"));
}

TEST_F(LoveMeter, NulIsADevice) {
  const Outcome run = Lovemeter(kPastIntro + R"("A" Enter "B" Enter dump Space Esc "y")", {"nul"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.screens[0].Text(1, 2, 5), "NUL ");
  EXPECT_EQ(run.screens[0].Attr(2, 1), 0xFB);  // light cyan on grey, blinking
  EXPECT_EQ(run.screens[0].Text(25, 59, 79), std::string(21, ' '));
  EXPECT_FALSE(fs::exists(dir_ / "nul"));
}

TEST_F(LoveMeter, Lpt1WithAnExtensionIsThePrinterThroughEitherSpooler) {
  for (const char* spooler : {"lpr", "lp"}) {
    const fs::path bin = dir_ / spooler;
    fs::create_directories(bin);
    std::ofstream(bin / spooler) << "#!/bin/sh\ncat >> \"$LPR_OUT\"\n";
    fs::permissions(bin / spooler, fs::perms::owner_all);
    const fs::path printed = dir_ / (std::string(spooler) + ".txt");
    const Outcome run =
        Lovemeter(kPastIntro + R"("ROMEO" Enter "JULIET" Enter dump Space Esc "y")", {"lpt1.log"},
                  {{"PATH", bin.string() + ":/usr/bin:/bin"}, {"LPR_OUT", printed.string()}});
    ASSERT_EQ(run.exit_code, 0) << spooler << run.err;
    EXPECT_EQ(run.screens[0].Text(1, 2, 6), "LPT1 ") << spooler;
    EXPECT_EQ(run.screens[0].Attr(2, 1), 0xFB) << spooler;
    EXPECT_EQ(ReadAll(printed), kHeader + Record("ROMEO", "JULIET", "99")) << spooler;
    EXPECT_FALSE(fs::exists(dir_ / "lpt1.log")) << spooler;
  }
}

// As on the PC, a printer or port that is not there opens all the same:
// nothing is lost until a record cannot reach it, which is then told as a
// write that failed; no file of the device's name is ever made.
TEST_F(LoveMeter, APrinterOrPortThatIsNotThereTellsOfTheRecordsItLost) {
  std::vector<std::pair<std::string, std::string>> devices = {
      {"prn", "PRN"}, {"LPT1", "LPT1"}, {"lpt3.txt", "LPT3"}};
  // COM2 is tried only where the host has no /dev/ttyS1, since with one the port would be there.
  if (!fs::exists("/dev/ttyS1")) devices.emplace_back("com2", "COM2");
  // This replaces the harness's PATH with the scratch directory, where no lpr or lp exists.
  const std::map<std::string, std::string> no_spooler = {{"PATH", dir_.string()}};
  for (const auto& [argument, device] : devices) {
    const Outcome idle = Lovemeter(kPastIntro + R"(dump Esc "y")", {argument}, no_spooler);
    EXPECT_EQ(idle.exit_code, 0) << argument << idle.out;
    EXPECT_EQ(idle.out, "") << argument;
    ASSERT_FALSE(idle.screens.empty()) << argument;
    EXPECT_EQ(idle.screens[0].Text(1, 2, 2 + static_cast<int>(device.size())), device + " ")
        << argument;
    EXPECT_EQ(idle.screens[0].Attr(2, 1), 0xFB) << argument;  // blinking

    const Outcome lost =
        Lovemeter(kPastIntro + R"("A" Enter "B" Enter Space dump Esc "y")", {argument}, no_spooler);
    // The failed write does not stop the program: it still takes Space, Esc and "y", and reports
    // the loss through its status and output at the end.
    EXPECT_EQ(lost.exit_code, 1) << argument;
    EXPECT_EQ(lost.out, "\r\nGagal menulis ke file " + device + "\r\n") << argument;
    ASSERT_FALSE(lost.screens.empty()) << argument;
    const std::string warning = "Gagal menulis ke file " + device;
    // For PRN the warning is 25 characters long and fills columns 2 to 26, where the device name
    // stood.
    EXPECT_EQ(lost.screens[0].Text(1, 2, 1 + static_cast<int>(warning.size())), warning)
        << argument;
    EXPECT_EQ(lost.screens[0].Attr(2, 1), 0xFB) << argument;
    EXPECT_EQ(lost.screens[0].Text(25, 59, 79), std::string(21, ' ')) << argument;
    EXPECT_FALSE(fs::exists(dir_ / argument)) << argument;
  }
}

TEST_F(LoveMeter, ANameLongerThanThirtyIsCutInTheRecord) {
  const Outcome run = Lovemeter(
      kPastIntro + R"("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789" Enter "" Enter Space Esc "y")",
      {"cinta.log"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string log = ReadAll(dir_ / "cinta.log");
  // 36 characters are typed, and the 26 letters plus 0123 make the 30 that are kept. The total of
  // 70 shows that the long name moved no later column.
  EXPECT_EQ(log.substr(kHeader.size(), 30), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  EXPECT_EQ(log.size(), kHeader.size() + 70);
}

TEST_F(LoveMeter, AScriptThatRunsOutEndsWithStatusThree) {
  const Outcome run = Lovemeter(kPastIntro + R"("ROMEO")");
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_NE(run.err.find("key script ran out"), std::string::npos);
  ASSERT_EQ(run.screens.size(), 2u);  // when it ran out, and after the exit chain
  EXPECT_EQ(run.screens[0].Text(10, 46, 50), "ROMEO");
}

TEST_F(LoveMeter, BadSettingsAreRefusedBeforeAnythingRuns) {
  const Outcome run = Lovemeter("Enter", {}, {{"LOVEMETER_SPEED", "warp"}});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("LOVEMETER_SPEED"), std::string::npos);
  // The harness deletes the screen file before each launch, so an empty list means that this run
  // wrote none.
  EXPECT_TRUE(run.screens.empty());
}

TEST_F(LoveMeter, AWaitTooLongOrTooBigToReadIsAScriptError) {
  // The first number does not fit in 64 bits at all. The second is the largest signed 64-bit
  // value, so it can be read but overflows once seconds are turned into a finer unit.
  for (const char* wait : {"wait:99999999999999999999s", "wait:9223372036854775807s"}) {
    const Outcome run = Lovemeter(std::string(wait) + " Enter");
    EXPECT_EQ(run.exit_code, 2) << wait;
    EXPECT_NE(run.err.find("LOVEMETER_KEYS"), std::string::npos) << wait;
    EXPECT_TRUE(run.screens.empty()) << wait;
  }
}

}  // namespace
}  // namespace lmtest
