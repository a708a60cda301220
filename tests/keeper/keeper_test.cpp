/*
 * Checks what the user finds on the DOS screen after the program ends. KeeperStartup records the
 * mode, page, cursor and text, the test then spoils the screen as the program would, and
 * KeeperExit must bring the old state back. The notice is a second exit step that prints on the
 * restored screen, so the order in which the two are installed matters. The later tests go through
 * RunProgram, which turns a halt, a signal or an exception into an exit code after the exit steps
 * have run.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "keeper/exit_notice.h"
#include "keeper/screen_keeper.h"
#include "platform/host/signals.h"
#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/bios/bios_video.h"
#include "support/exit_chain.h"
#include "support/stored_text.h"
#include "tests/headless_pc.h"

namespace lm {
namespace {

// What a DOS screen looks like before the program: a prompt, a cursor.
void DrawDosPrompt(uint16_t segment, uint16_t page_start) {
  // Each text cell is a word with the character in the low byte and the attribute, here 07h, in
  // the high byte. The prompt has 13 characters, which is why the tests put the cursor in column
  // 13.
  const char* prompt = "C:\\>lovemeter";
  for (int i = 0; prompt[i] != '\0'; ++i) {
    pc::CurrentMachine().memory().SetWord(segment, static_cast<uint16_t>(page_start + 2 * i),
                                          static_cast<uint16_t>(0x0700 | prompt[i]));
  }
}

// The program's own screens, drawn straight into page 0 of mode 3.
void WriteAt(int column, int row, std::string_view text, uint8_t attr) {
  // Column and row count from 1, so column 1 of row 2 is cell 80 at byte 160. The cast to uint8_t
  // stops a character above 7Fh from being sign-extended over the attribute.
  for (std::size_t i = 0; i < text.size(); ++i) {
    pc::CurrentMachine().memory().SetWord(
        pc::kColorSegment, static_cast<uint16_t>(((row - 1) * 80 + column - 1 + i) * 2),
        static_cast<uint16_t>((attr << 8) | static_cast<uint8_t>(text[i])));
  }
}

uint8_t VideoMode() {
  return pc::bios::GetVideoState().mode;
}

// Each test gets a new emulated PC, whose constructor also resets the state of the layer under
// test.
class KeeperTest : public ::testing::Test {
 protected:
  lmtest::HeadlessPc pc_;
};

TEST_F(KeeperTest, Mode3ComesBackWithTextAttributesCursorAndShape) {
  DrawDosPrompt(pc::kColorSegment, 0);
  // Offset 1 is the attribute of the first cell. Making it differ from the prompt's 07h shows that
  // attributes are restored along with characters.
  pc_.memory().SetByte(pc::kColorSegment, 1, 0x1E);
  pc::bios::SetCursorPosition(0, 0, 13);
  pc::bios::SetCursorShape(5, 7);
  KeeperStartup();
  EXPECT_EQ(ScreenSaved, 1);
  EXPECT_EQ(DosVideoSegment, pc::kColorSegment);
  EXPECT_EQ(DosCursorPos, 0x000D);
  EXPECT_EQ(DosCursorShape, 0x0507);
  // Setting a mode clears the text, so what is found after KeeperExit must come from the saved
  // copy.
  pc::bios::SetVideoMode(4);  // the intro, then the program's own screens
  pc::bios::SetVideoMode(3);
  WriteAt(1, 1, "BERAPA KADAR CINTA", 0x1F);
  pc::bios::SetCursorShape(0, 12);
  KeeperExit();
  EXPECT_EQ(pc_.Row(1, 1, 13), "C:\\>lovemeter");
  EXPECT_EQ(pc_.Attr(1, 1), 0x1E);
  const pc::bios::CursorInfo cursor = pc::bios::ReadCursor(0);
  EXPECT_EQ(cursor.column, 13);
  EXPECT_EQ(cursor.row, 0);
  EXPECT_EQ(cursor.start_line, 5);
  EXPECT_EQ(cursor.end_line, 7);
  EXPECT_EQ(ExitChain, nullptr);
}

TEST_F(KeeperTest, Mode7IsCopiedFromB000AndPutBackThere) {
  // Mode 7 keeps its text in the monochrome segment, so both the copy and the restore have to
  // follow the mode instead of assuming the colour segment.
  pc::bios::SetVideoMode(7);
  DrawDosPrompt(pc::kMonoTextSegment, 0);
  KeeperStartup();
  EXPECT_EQ(DosVideoSegment, pc::kMonoTextSegment);
  pc::bios::SetVideoMode(3);
  KeeperExit();
  EXPECT_EQ(VideoMode(), 7);
  EXPECT_EQ(pc_.memory().Byte(pc::kMonoTextSegment, 0), 'C');
}

TEST_F(KeeperTest, Page1OfMode3IsSelectedAgainWithItsCursor) {
  pc::bios::SelectActivePage(1);
  // In mode 3 page 1 starts 1000h bytes into the segment. The BIOS keeps a cursor for each page,
  // so the position is set and read back for page 1.
  DrawDosPrompt(pc::kColorSegment, 0x1000);
  pc::bios::SetCursorPosition(1, 4, 13);
  KeeperStartup();
  EXPECT_EQ(DosVideoPage, 1);
  pc::bios::SetVideoMode(3);  // page 0 again
  KeeperExit();
  EXPECT_EQ(pc::bios::GetVideoState().active_page, 1);
  EXPECT_EQ(pc::bios::ReadCursor(1).row, 4);
  EXPECT_EQ(pc::bios::ReadCursor(1).column, 13);
  EXPECT_EQ(pc_.memory().Byte(pc::kColorSegment, 0x1000), 'C');
}

TEST_F(KeeperTest, Mode12hTakesNoCopyAndIsSetAgainAtTheEnd) {
  // Mode 12h is a graphics mode, so there is no text to copy, yet the mode number and the cursor
  // shape are still recorded and put back.
  pc::bios::SetVideoMode(0x12);
  pc::bios::SetCursorShape(6, 7);
  KeeperStartup();
  EXPECT_EQ(ScreenSaved, 0);
  pc::bios::SetVideoMode(3);
  pc::bios::SetCursorShape(0, 12);
  KeeperExit();
  EXPECT_EQ(VideoMode(), 0x12);
  EXPECT_EQ(pc::bios::ReadCursor(0).start_line, 6);
  EXPECT_EQ(pc::bios::ReadCursor(0).end_line, 7);
}

TEST_F(KeeperTest, RestoresOnlyOnce) {
  DrawDosPrompt(pc::kColorSegment, 0);
  KeeperStartup();
  // Restoring clears RestorePending, and KeeperExit then leaves the screen alone. A second restore
  // would wipe out whatever was written after the first.
  RestoreDosScreen();
  EXPECT_EQ(RestorePending, 0);
  WriteAt(1, 1, "after", 0x07);
  KeeperExit();
  EXPECT_EQ(pc_.Row(1, 1, 5), "after");
}

TEST(KeeperMemory, SixteenKilobytesAreNeeded) {
  struct Case {
    int64_t free;
    int code;
    bool message;
  } cases[] = {{16383, 1, true}, {16384, 0, false}};
  for (const Case& c : cases) {
    pc::Settings s = lmtest::TestSettings();
    s.heap_bytes = c.free;
    lmtest::HeadlessPc pc(s);
    // Both startups run inside RunProgram, so a failure in KeeperStartup still passes through the
    // exit step installed before it.
    const int code = RunProgram([] {
      NoticeStartup();
      KeeperStartup();
    });
    EXPECT_EQ(code, c.code) << c.free;
    EXPECT_EQ(pc.display().Output() == "\r\nFatal error :\r\nNot enough memory.\r\n", c.message);
    // The notice, installed first, runs either way.
    EXPECT_NE(pc.display().Console().find("10,000.00"), std::string::npos) << c.free;
  }
}

// Zero prints nothing, and from 1000 on a comma splits off the last three digits with their zeros
// kept: 1005 gives 1 and 005. The last case is the largest 16-bit value.
TEST(Notice, PrintAmount) {
  struct Case {
    uint16_t n;
    const char* written;
  } cases[] = {{0, ""},         {5, "5"},          {999, "999"},     {1000, "1,000"},
               {1005, "1,005"}, {10000, "10,000"}, {65535, "65,535"}};
  for (const Case& c : cases) {
    lmtest::HeadlessPc pc;
    PrintAmount(c.n);
    EXPECT_EQ(pc.display().Console(), c.written) << c.n;
  }
}

TEST(Notice, StopsAtTheDollarAndPrintsOnTheActivePage) {
  lmtest::HeadlessPc pc;
  // Page 2 starts at 2000h, so the text must show there while page 0 stays blank.
  pc::bios::SelectActivePage(2);
  PrintDollarText("ab$cd");
  EXPECT_EQ(pc.display().Console(), "ab");
  EXPECT_EQ(pc.memory().Byte(pc::kColorSegment, 0x2000), 'a');
  EXPECT_EQ(pc.memory().Byte(pc::kColorSegment, 0), ' ');
}

// Each text ends at its only dollar: one earlier would cut the notice short.
TEST(Notice, EachTextEndsAtItsOnlyDollar) {
  for (const String255& text : {DecipherByPosition(NoticeText1), DecipherByPosition(NoticeText2)}) {
    // Rules out an empty text before the last index is worked out as the length less one.
    ASSERT_GT(text.Length(), 0);
    EXPECT_EQ(text.View().find('$'), static_cast<std::size_t>(text.Length() - 1)) << text.View();
  }
  EXPECT_EQ(NoticeText1.View().find("Terima"), std::string_view::npos);  // stored enciphered
}

// Every end runs the chain: the keeper restores, then the notice prints on
// the restored screen at the DOS cursor.
void StartAsTheProgramDoes() {
  // The step installed last runs first, so the notice goes in before the keeper. The other way
  // round it would print on the program's screen and the restore would then erase it.
  NoticeStartup();
  KeeperStartup();
  pc::bios::SetVideoMode(3);
  WriteAt(1, 1, "the program's screen", 0x1F);
}

TEST(EndPaths, EachEndRestoresOnceThenPrintsTheNoticeOnce) {
  struct Case {
    const char* name;
    void (*end)();
    int code;
  } cases[] = {
      {"fatal message", [] { Halt(1); }, 1},
      {"signal",
       [] {
         // The signal is noted first, and the BIOS keyboard call then gives the emulated PC an
         // occasion to act on it. The code 143 is 128 plus signal number 15.
         pc::NoteSignal(15);
         pc::bios::PeekKey();
       },
       143},
      {"run-time error", [] { throw std::runtime_error("disk on fire"); }, 1},
  };
  for (const Case& c : cases) {
    lmtest::HeadlessPc pc;
    DrawDosPrompt(pc::kColorSegment, 0);
    pc::bios::SetCursorPosition(0, 0, 13);
    const int code = RunProgram([&] {
      StartAsTheProgramDoes();
      c.end();
    });
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(pc.Row(1, 1, 13), "C:\\>lovemeter") << c.name;
    // The notice starts on row 2, below the prompt, which it must not overwrite.
    EXPECT_EQ(pc.Row(2, 1, 37), "Terima kasih sudah memakai LOVEMETER!") << c.name;
    const std::string& console = pc.display().Console();
    EXPECT_EQ(console.find("10,000.00"), console.rfind("10,000.00")) << c.name;  // once
  }
}

// Neither startup runs here, so this looks at RunProgram's own handling of an exception.
TEST(EndPaths, ARunTimeErrorPrintsItsMessage) {
  lmtest::HeadlessPc pc;
  RunProgram([] { throw std::runtime_error("disk on fire"); });
  EXPECT_EQ(pc.display().Output(), "\r\nRuntime error: disk on fire\r\n");
}

}  // namespace
}  // namespace lm
