// Turns the bytes a terminal sends into BIOS keys (US layout): xterm,
// VT220/rxvt and linux-console sequences, the kitty keyboard protocol,
// UTF-8 text (as code page 437) and bracketed paste. Pure: no I/O, no clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bios_keyboard.h"

namespace pc {

class KeyParser {
 public:
  // Bytes in; the keys they complete are appended to *keys. An incomplete
  // sequence is kept until more bytes come or Timeout is called.
  void Feed(const uint8_t* bytes, std::size_t count, std::vector<KeyCode>* keys);
  void Feed(std::string_view bytes, std::vector<KeyCode>* keys) {
    Feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), keys);
  }
  // No byte came for the Esc delay: a lone Esc is the Esc key; any other
  // unfinished sequence is dropped, never guessed at.
  void Timeout(std::vector<KeyCode>* keys);
  bool Pending() const { return !pending_.empty(); }

 private:
  enum class Parse { kKey, kIncomplete, kSwallowed };
  Parse ParseSequence(std::vector<KeyCode>* keys, std::size_t* used);
  void FeedText(uint8_t byte, std::vector<KeyCode>* keys);
  void PasteByte(uint8_t byte, std::vector<KeyCode>* keys);

  std::string pending_;  // an escape sequence or UTF-8 character in progress
  bool in_paste_ = false;
  std::string paste_tail_;  // bytes inside a paste that may start its end mark
  uint8_t paste_last_ = 0;
  std::string utf8_;
};

}  // namespace pc
