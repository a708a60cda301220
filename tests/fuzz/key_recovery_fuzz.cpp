// Whatever bytes came before, once the wait has run out (a paste's silence
// too), a known run of keys decodes exactly as on a fresh decoder: nothing
// stays stuck, nothing leaks into the keys after it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/terminal/key_parser.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr std::string_view kKnown =
    "a\x1b[A\x1bOP\x1b[21~\xC3\xA9\r\x1b[1;5D\x1b[97;3u\x1b"
    "1\x7f\x19\x1b[200~xy\x1b[201~\x1b";

std::vector<pc::KeyCode> Decode(pc::KeyParser& parser, std::string_view bytes) {
  std::vector<pc::KeyCode> keys;
  parser.Feed(bytes, &keys);
  parser.Timeout(&keys);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const std::vector<pc::KeyCode> expected = [] {
    pc::KeyParser fresh;
    return Decode(fresh, kKnown);
  }();
  pc::KeyParser parser;
  std::vector<pc::KeyCode> ignored;
  parser.Feed(data, size, &ignored);
  parser.Timeout(&ignored);
  FUZZ_CHECK(!parser.InPaste());
  FUZZ_CHECK(!parser.PendingTimeout());
  FUZZ_CHECK(Decode(parser, kKnown) == expected);
  return 0;
}
