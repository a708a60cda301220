// Terminal bytes into the key decoder, cut into chunks of every size: the
// keys never depend on where the reads split the bytes, and nothing typed
// or pasted arrives as a control character without its key's scan code.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/terminal/key_parser.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = data[0] % 16 + 1;
  ++data;
  --size;

  pc::KeyParser whole;
  std::vector<pc::KeyCode> whole_keys;
  whole.Feed(data, size, &whole_keys);
  whole.Timeout(&whole_keys);

  pc::KeyParser cut;
  std::vector<pc::KeyCode> cut_keys;
  for (std::size_t at = 0; at < size; at += chunk) {
    cut.Feed(data + at, at + chunk <= size ? chunk : size - at, &cut_keys);
    // A paste waits for its end mark only while its bytes keep coming.
    FUZZ_CHECK(!cut.InPaste() || cut.PendingTimeout() == pc::kPasteSilenceUs);
  }
  cut.Timeout(&cut_keys);
  FUZZ_CHECK(cut_keys == whole_keys);

  for (const pc::KeyCode& key : whole_keys) {
    FUZZ_CHECK(key.character != 0 || key.scan != 0);
    // A character below 20h is always a key's (Enter, Tab, Ctrl-Y...), never text.
    if (key.character != 0 && key.character < pc::keys::kFirstTextCharacter) {
      FUZZ_CHECK(key.scan != 0);
    }
  }
  return 0;
}
