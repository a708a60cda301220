// The terminal's whole input on a clock: bytes arriving in chunks with
// pauses between them (from none to seconds), the deadlines kept as the
// display keeps them. Every deadline, once passed, moves on or goes (nothing
// waits for ever, nothing spins); the keys never depend on how bytes that
// come together are split; no key is a bare control character; and once
// every wait has run out, a known run of keys decodes exactly as on a fresh
// input in the same state (answers due or in): nothing stays stuck.
//
// The input: chunks, each a byte of pause before it (under 200:
// milliseconds; above: tenths of a second), a byte of its length (1-64)
// and its bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal_input.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::string_view kKnown = "a\x1b[A\x1bOP\r\x1b[1;5D\x1b[200~xy\x1b[201~\x7f\x19";
constexpr std::string_view kDeviceAttributes = "\x1b[?62;4c";

int64_t PauseUs(uint8_t byte) {
  return byte < 200 ? int64_t{byte} * 1000 : int64_t{byte - 199} * 100'000;
}

// Expires every deadline up to until_us, checking that each moves on.
void ExpireUntil(pc::TerminalInput& input, int64_t until_us, std::vector<pc::HostKey>* keys) {
  for (int step = 0; step < 16; ++step) {
    const std::optional<int64_t> due = input.Deadline();
    if (!due || *due > until_us) return;
    input.Expire(*due, keys);
    const std::optional<int64_t> next = input.Deadline();
    FUZZ_CHECK(!next || *next > *due);
  }
  FUZZ_CHECK(!"deadlines that never end");
}

std::vector<pc::HostKey> Known(pc::TerminalInput& input, int64_t at_us) {
  std::vector<pc::HostKey> keys;
  input.Feed(kKnown, at_us, &keys);
  ExpireUntil(input, at_us + 10'000'000, &keys);
  return keys;
}

struct Played {
  std::vector<pc::HostKey> keys;
  int64_t end_us = 0;
};

// byte_at_a_time: each chunk fed a byte at a time, at the same moment.
Played Play(pc::TerminalInput& input, const uint8_t* data, std::size_t size, bool byte_at_a_time) {
  Played out;
  int64_t now = 0;
  for (std::size_t at = 0; at + 1 < size;) {
    now += PauseUs(data[at]);
    const std::size_t length = data[at + 1] % 64 + 1;
    at += 2;
    const std::size_t n = std::min(length, size - at);
    ExpireUntil(input, now, &out.keys);
    const std::string_view bytes(reinterpret_cast<const char*>(data + at), n);
    if (byte_at_a_time) {
      for (std::size_t i = 0; i < n; ++i) input.Feed(bytes.substr(i, 1), now, &out.keys);
    } else {
      input.Feed(bytes, now, &out.keys);
    }
    at += n;
  }
  out.end_us = now;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::vector<pc::HostKey> expected_due = [] {
    pc::TerminalInput fresh{pc::TerminalInputSetup{}};
    return Known(fresh, 0);
  }();
  static const std::vector<pc::HostKey> expected_in = [] {
    pc::TerminalInput fresh{pc::TerminalInputSetup{}};
    std::vector<pc::HostKey> ignored;
    fresh.Feed(kDeviceAttributes, 0, &ignored);
    return Known(fresh, 0);
  }();

  pc::TerminalInput whole{pc::TerminalInputSetup{}};
  const Played played = Play(whole, data, size, false);
  pc::TerminalInput split{pc::TerminalInputSetup{}};
  const Played split_played = Play(split, data, size, true);
  FUZZ_CHECK(played.keys == split_played.keys);
  FUZZ_CHECK(whole.AnswersDue() == split.AnswersDue());

  for (const pc::HostKey& key : played.keys) {
    FUZZ_CHECK(key.key.character != 0 || key.key.scan != 0);
    if (key.key.character != 0 && key.key.character < pc::keys::kFirstTextCharacter) {
      FUZZ_CHECK(key.key.scan != 0);
    }
  }

  std::vector<pc::HostKey> settled;
  ExpireUntil(whole, played.end_us + 10'000'000, &settled);
  FUZZ_CHECK(!whole.Deadline());
  const int64_t later = played.end_us + 20'000'000;
  FUZZ_CHECK(Known(whole, later) == (whole.AnswersDue() ? expected_due : expected_in));
  return 0;
}
