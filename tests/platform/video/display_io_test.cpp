// What the displays take from their hosts and give back: the key queue in
// front of the BIOS buffer, and the console transcript shown after the end.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/bios/bios_keyboard.h"
#include "platform/video/console_transcript.h"
#include "platform/video/key_queue.h"
#include "tests/platform/platform_pc.h"

namespace pc {
namespace {

TEST(KeyQueue, KeysBeyondTheBiosBufferWaitAndNoneIsLost) {
  lmtest::PlatformPc pc;
  KeyQueue queue;
  for (uint8_t i = 0; i < 20; ++i) queue.Push(KeyCode{static_cast<uint8_t>('a' + i), 0x1E});
  queue.MoveToBios(pc.machine());
  EXPECT_EQ(KeysWaiting(pc.memory()), 15);
  EXPECT_FALSE(queue.empty());
  for (int i = 0; i < 15; ++i) EXPECT_EQ(bios::ReadKey().character, 'a' + i);
  queue.MoveToBios(pc.machine());
  EXPECT_TRUE(queue.empty());
  for (int i = 15; i < 20; ++i) EXPECT_EQ(bios::ReadKey().character, 'a' + i);
}

TEST(KeyQueue, APasteFillsOnlyWhatTheFormCanUseAndTypedKeysStillGetIn) {
  // A megabyte's paste, then Esc typed: the paste stops at its room with
  // one bell, Esc waits behind it, and nothing typed is lost.
  lmtest::PlatformPc pc;
  KeyQueue queue;
  const std::vector<KeyCode> paste(1 << 20, UsKeyFor('a'));
  queue.Push(paste, KeyOrigin::kPasted);
  EXPECT_EQ(queue.size(), KeyQueue::kPasteRoom);
  EXPECT_TRUE(queue.TakeBell());
  queue.Push(paste, KeyOrigin::kPasted);  // the same paste's next read
  EXPECT_FALSE(queue.TakeBell()) << "one bell a paste";
  queue.Push(keys::kEsc);
  EXPECT_EQ(queue.size(), KeyQueue::kPasteRoom + 1);
  EXPECT_FALSE(queue.TakeBell());
  // Typed keys beyond any room are dropped too: the queue is bounded.
  for (std::size_t i = 0; i < KeyQueue::kCapacity; ++i) queue.Push(UsKeyFor('b'));
  EXPECT_EQ(queue.size(), KeyQueue::kCapacity);
  // Once it has run empty, a new paste's drops ring again.
  std::size_t read = 0;
  while (!queue.empty()) {
    queue.MoveToBios(pc.machine());
    while (KeysWaiting(pc.memory()) > 0) {
      const KeyCode key = bios::ReadKey();
      if (read == KeyQueue::kPasteRoom) {
        EXPECT_EQ(key, keys::kEsc);
      }
      ++read;
    }
  }
  EXPECT_EQ(read, KeyQueue::kCapacity);
  queue.Push(paste, KeyOrigin::kPasted);
  EXPECT_TRUE(queue.TakeBell());
}

TEST(ConsoleTranscript, ReadsAsTheScreenShowedIt) {
  ConsoleTranscript transcript;
  for (uint8_t c : std::string_view("Sampai jumpa\x03\r\nabx\bc\a\r\n")) transcript.Console(c);
  transcript.Stdout("\x9d 1\tOK\r\n");
  // CP437: 03h is a heart, 9Dh the yen sign; the console's BS takes back
  // the x; standard output's tab stays.
  EXPECT_EQ(transcript.AsText(), "Sampai jumpa\u2665\nabc\n\u00a5 1\tOK\n");
  ASSERT_EQ(transcript.segments().size(), 2u);
  EXPECT_EQ(transcript.segments()[0].stream, OutputStream::kConsole);
  EXPECT_EQ(transcript.segments()[1].stream, OutputStream::kStdout);
}

TEST(ConsoleTranscript, AConsolesControlCodesReachATerminalAsThemselves) {
  EXPECT_EQ(ConsoleTranscript::ForTerminal("A\x03\r\n\b\a"), "A\u2665\r\n\b\a");
  EXPECT_EQ(ConsoleTranscript::ForTerminal("A\x03\r\n", [](uint8_t) { return '*'; }), "**\r\n");
}

}  // namespace
}  // namespace pc
