// Everything the terminal sends, in one piece: the answers to the start-up
// questions taken out of the keys however late or cut they come, the keys
// decoded, and the waits a lone Esc, a key sequence, a paste and an answer
// keep for their next bytes. Pure: the display reads the bytes and hands
// them in with the time they came, on a clock of its own; it calls Expire
// when Deadline has come with no byte, and draws anew when the answers say
// it can draw better.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/host/settings.h"
#include "platform/terminal/key_parser.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_query.h"
#include "platform/video/key_queue.h"

namespace pc {

// How long after the questions a terminal may still answer: the terminal is
// not handed back before then while answers are due, or they would be typed
// into the shell.
inline constexpr int64_t kAnswerDeadlineUs = 500'000;
// How long an answer begun may fall silent before it is taken as broken and
// dropped, as a paste without its end mark ends.
inline constexpr int64_t kAnswerSilenceUs = 1'000'000;

struct TerminalInputSetup {
  KeyParserOptions keys;
  TerminalEnvironment environment;  // its window cell size as at the start
  GraphicsMode graphics = GraphicsMode::kAuto;
  ColorMode colors = ColorMode::kAuto;
  int64_t questions_sent_us = 0;  // when the questions went out
};

class TerminalInput {
 public:
  TerminalInput() = default;
  explicit TerminalInput(const TerminalInputSetup& setup);

  // Bytes from the terminal, read at now_us: the keys they complete are
  // appended to *keys in order, each marked typed or pasted. True when the
  // last answer came with them: Capabilities then says what they say.
  bool Feed(std::string_view bytes, int64_t now_us, std::vector<HostKey>* keys);
  // No byte came until now_us: whatever waited past its time is settled
  // (a lone Esc is the Esc key, a sequence or an answer cut off is dropped,
  // a paste fallen silent ends).
  void Expire(int64_t now_us, std::vector<HostKey>* keys);
  // When Expire is next due, on the caller's clock; nothing when no bytes wait.
  std::optional<int64_t> Deadline() const;

  // The terminal has not yet given its last answer: while so, an ESC and
  // what follows may begin one.
  bool AnswersDue() const { return answers_due_; }
  // Until when an answer still due is waited for before the terminal is
  // handed back; nothing when none is due.
  std::optional<int64_t> AnswerWaitEnd() const;
  const TerminalReplies& replies() const { return replies_.replies(); }
  // What to draw with by the answers so far, the environment and the
  // user's settings, with the window's cell size as the display reads it
  // now (it may have come since the start).
  TerminalCapabilities Capabilities(int window_cell_width, int window_cell_height) const;

 private:
  // Bytes that are not answers into the key parser, one at a time, so each
  // key is known as typed or pasted.
  void DecodeKeys(std::string_view bytes, std::vector<HostKey>* keys);

  TerminalInputSetup setup_;
  KeyParser parser_;
  ReplyParser replies_;
  bool answers_due_ = true;
  int64_t last_byte_us_ = 0;
};

}  // namespace pc
