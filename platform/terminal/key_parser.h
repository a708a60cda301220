// Turns the bytes a terminal sends into BIOS keys (US layout): xterm,
// VT220/rxvt and linux-console sequences with their modifier forms, the kitty
// keyboard protocol, UTF-8 text (as code page 437) and bracketed paste.
// Pure: no I/O, no clock; the display calls Timeout when PendingTimeout has
// passed without a byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc/bios/bios_keys.h"

namespace pc {

// How long a lone ESC waits for a following byte before it is the Esc key:
// short, so Esc answers at once, and long enough for the bytes a terminal
// writes together to arrive together even over a network.
inline constexpr int64_t kLoneEscWaitUs = 50'000;
// How long a started sequence (ESC [, ESC O, ESC [ 2 ...) or a UTF-8
// character waits for its remaining bytes. No person types these bytes, so
// the wait costs nothing while keys come; it only bounds how long a link
// may hold a sequence back before it is given up.
inline constexpr int64_t kSequenceWaitUs = 1'000'000;
// How long a paste may fall silent before it is taken as ended: a terminal
// sends a paste without pauses, so a start mark whose end never comes (a
// broken link, or Alt-[ typed before "200~") does not hold the keys for good.
inline constexpr int64_t kPasteSilenceUs = 1'000'000;

struct KeyParserOptions {
  // The terminal's Backspace sends DEL (terminfo's kbs): a 0x08 byte is then
  // Ctrl-H, as the PC reports it, not Backspace.
  bool backspace_sends_delete = false;
};

class KeyParser {
 public:
  KeyParser() = default;
  explicit KeyParser(const KeyParserOptions& options) : options_(options) {}

  // Bytes in; the keys they complete are appended to *keys. An incomplete
  // sequence is kept until more bytes come or Timeout is called.
  void Feed(const uint8_t* bytes, std::size_t count, std::vector<KeyCode>* keys);
  void Feed(std::string_view bytes, std::vector<KeyCode>* keys) {
    Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), keys);
  }
  // PendingTimeout passed with no byte: a lone Esc is the Esc key; any
  // other unfinished sequence or character is dropped, never guessed at.
  // A paste that fell silent ends, with what may have begun its end mark.
  void Timeout(std::vector<KeyCode>* keys);
  // Bytes wait for more and Timeout should follow when none come.
  bool Pending() const { return PendingTimeout().has_value(); }
  // How long after the last byte Timeout is due; nothing when no bytes wait.
  std::optional<int64_t> PendingTimeout() const;
  bool InPaste() const { return in_paste_; }

 private:
  void Byte(uint8_t byte, std::vector<KeyCode>* keys);
  void Resolve(std::vector<KeyCode>* keys);
  // False while the sequence is incomplete; else *used bytes are done with.
  bool ParseSequence(std::vector<KeyCode>* keys, std::size_t* used);
  bool ParseControlSequence(std::vector<KeyCode>* keys, std::size_t* used);
  void AltByte(uint8_t byte, std::vector<KeyCode>* keys);
  void TypedByte(uint8_t byte, std::vector<KeyCode>* keys);
  void PastedByte(uint8_t byte, std::vector<KeyCode>* keys);
  void PasteMarkByte(uint8_t byte, std::vector<KeyCode>* keys);
  // False for an ASCII byte the caller handles (any character in progress
  // is dropped first).
  bool Utf8Byte(uint8_t byte, std::vector<KeyCode>* keys, bool with_alt);

  KeyParserOptions options_;
  std::string pending_;             // an escape sequence in progress
  bool sequence_too_long_ = false;  // its parameters overflowed: drop it whole
  bool in_paste_ = false;
  std::string paste_mark_;           // bytes inside a paste that may start its end mark
  bool paste_after_return_ = false;  // a pasted LF right after CR is the same line end
  std::string utf8_;                 // a UTF-8 character in progress
  bool utf8_with_alt_ = false;       // typed with Alt: dropped when complete
};

}  // namespace pc
