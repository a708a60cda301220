/*
 * Runs small program bodies through RunProgram and checks the exit code and the order of the exit
 * procedures. ExitChain holds the procedure to run next; whoever installs one saves the old value
 * and puts it back when called, which links them into a chain. Halt, a plain return, a signal and
 * a used-up key script must all end by way of that chain. The procedures leave their marks in
 * g_trace, which each test using it clears first.
 */
#include "support/exit_chain.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host/signals.h"
#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/bios/bios_video.h"
#include "support/text_file.h"
#include "tests/headless_pc.h"

namespace lm {
namespace {

std::string g_trace;
ExitProcedure g_saved_first = nullptr;
ExitProcedure g_saved_second = nullptr;

// Putting the saved value back is what lets the chain go on, or end when that value is null.
void FirstExit() {
  g_trace += "first;";
  ExitChain = g_saved_first;
}

void SecondExit() {
  g_trace += "second;";
  ExitChain = g_saved_second;
}

// The order matters: the second save must pick up FirstExit, or SecondExit would have nothing to
// hand on to.
void InstallBoth() {
  g_saved_first = ExitChain;
  ExitChain = FirstExit;
  g_saved_second = ExitChain;
  ExitChain = SecondExit;
}

TEST(ExitChain, LastInstalledRunsFirstAndTheCodeComesOut) {
  lmtest::HeadlessPc pc;
  g_trace.clear();
  const int code = RunProgram([] {
    InstallBoth();
    Halt(7);
  });
  EXPECT_EQ(code, 7);
  EXPECT_EQ(g_trace, "second;first;");
  EXPECT_EQ(ExitChain, nullptr);
}

TEST(ExitChain, ABodyThatReturnsEndsWithZeroThroughTheChain) {
  lmtest::HeadlessPc pc;
  g_trace.clear();
  EXPECT_EQ(RunProgram([] { InstallBoth(); }), 0);
  EXPECT_EQ(g_trace, "second;first;");
}

TEST(ExitChain, ANotedSignalEndsTheProgramAtTheNextPollThroughTheChain) {
  lmtest::HeadlessPc pc;
  g_trace.clear();
  // The script notes the signal while the body is polling. The key after it gives the script
  // something left, so that running out is not what ends the program.
  pc.display().Call([] { pc::NoteSignal(15); });
  pc.display().Key('a', pc::UsKeyFor('a').scan);
  const int code = RunProgram([] {
    InstallBoth();
    // The loop has no exit of its own; PeekKey has to end the program from inside.
    for (;;) {
      pc::bios::PeekKey();
    }
  });
  EXPECT_EQ(code, 128 + 15);
  EXPECT_EQ(g_trace, "second;first;");
}

TEST(ExitChain, AScriptThatRunsOutEndsWithThreeThroughTheChain) {
  lmtest::HeadlessPc pc;
  g_trace.clear();
  pc.display().Key(pc::keys::kCharEnter, pc::keys::kScanEnter);
  int keys = 0;
  const int code = RunProgram([&] {
    InstallBoth();
    for (;;) {
      pc::bios::ReadKey();
      ++keys;
    }
  });
  EXPECT_EQ(code, 3);
  // The second ReadKey never returns, so its key is not counted.
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(g_trace, "second;first;");
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

// Standard output and console text in the one order a terminal shows them.
class TranscriptDisplay : public pc::HeadlessDisplay {
 public:
  void WriteStdout(std::string_view bytes) override { transcript.append(bytes); }
  void ConsoleEcho(uint8_t character) override {
    transcript.push_back(static_cast<char>(character));
  }
  std::string transcript;
};

void NoticeLikeExit() {
  for (char c : std::string_view("Sampai jumpa\r\n")) {
    pc::bios::TeletypeOutput(static_cast<uint8_t>(c), 0, 7);
  }
  // Ends the chain here, with no earlier procedure to run.
  ExitChain = nullptr;
}

TEST(ExitChain, TextThatNeverReachedItsFileIsToldLastAndTheEndIsNoSuccess) {
  auto owned = std::make_unique<TranscriptDisplay>();
  // The machine takes over ownership below; this pointer stays good for as long as the machine
  // lives.
  TranscriptDisplay* display = owned.get();
  pc::Machine machine(lmtest::TestSettings(), std::move(owned));
  ExitChain = nullptr;
  static TextFile log;
  const int code = RunProgram([] {
    ExitChain = NoticeLikeExit;
    // Linux's /dev/full can be opened, but writing to it fails as if the disk were full.
    AssignFile(log, "/dev/full");
    AppendFile(log);
    WriteText(log, "a record");
    WriteLineEnd(log);
    IOResult();
    CloseFile(log);
    Halt(0);
  });
  // The body asked for 0, but the lost text turns that into 1.
  EXPECT_EQ(code, 1);
  // The message about the file must come after the exit procedure's farewell.
  EXPECT_EQ(display->transcript, "Sampai jumpa\r\n\r\nGagal menulis ke file /dev/full\r\n");
}

}  // namespace
}  // namespace lm
