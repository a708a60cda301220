/*
 * Queues output in one transcript while the screen is up, then replays it in order, each segment
 * to its own destination.
 */
#include "platform/terminal/held_output.h"

#include <unistd.h>

#include <cstdio>

#include "platform/host/host_io.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/tty_session.h"

namespace pc {

void HeldOutput::Stdout(std::string_view bytes) {
  if (stdout_is_terminal_ && !released_) {
    held_.Stdout(bytes);  // shown below the prompt after the hand-back
    return;
  }
  // WriteAll goes past stdio's buffer, so text already waiting there is flushed first to keep its
  // place ahead of these bytes.
  std::fflush(stdout);
  WriteAll(STDOUT_FILENO, bytes);
}

void HeldOutput::Console(uint8_t character) {
  if (!released_) held_.Console(character);
}

void HeldOutput::Release(TtySession& tty, bool utf8) {
  released_ = true;
  std::fflush(stdout);
  for (const ConsoleTranscript::Segment& segment : held_.segments()) {
    if (segment.stream == OutputStream::kConsole) {
      tty.Write(ConsoleTranscript::ForTerminal(segment.bytes, utf8 ? nullptr : AsciiGlyph));
    } else {
      WriteAll(STDOUT_FILENO, segment.bytes);
    }
  }
  held_.clear();
}

}  // namespace pc
