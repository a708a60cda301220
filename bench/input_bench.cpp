// The terminal's input under floods: megabytes of an answer that never
// ends, of a runaway control sequence, of a paste, through the whole input
// (answers due, as at the start, and in). Reports the rate; a cost that grew
// faster than the bytes would show as a rate falling with the size.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal/terminal_input.h"

namespace {

double MegabytesPerSecond(const std::string& start, char fill, std::size_t size, bool answers_in) {
  pc::TerminalInput input{pc::TerminalInputSetup{}};
  std::vector<pc::HostKey> keys;
  if (answers_in) input.Feed("\x1b[?62;c", 0, &keys);
  const std::string chunk(4096, fill);
  const auto begin = std::chrono::steady_clock::now();
  input.Feed(start, 1000, &keys);
  for (std::size_t at = 0; at < size; at += chunk.size()) {
    input.Feed(chunk, 1000 + static_cast<int64_t>(at / chunk.size()), &keys);
    keys.clear();  // the display hands them on at once
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return static_cast<double>(size) / 1e6 / seconds;
}

}  // namespace

int main() {
  struct Flood {
    const char* name;
    std::string start;
    char fill;
    bool answers_in;
  } floods[] = {
      {"device-control string without its end", "\x1bP1$r", 'x', false},
      {"control sequence with '?' without its end", "\x1b[?", '1', false},
      {"paste, answers due", "\x1b[200~", 'A', false},
      {"paste, answers in", "\x1b[200~", 'A', true},
  };
  for (const Flood& flood : floods) {
    std::printf("%-44s", flood.name);
    for (const std::size_t megabytes : {1, 8}) {
      std::printf("  %zu MB: %6.1f MB/s", megabytes,
                  MegabytesPerSecond(flood.start, flood.fill, megabytes << 20, flood.answers_in));
    }
    std::printf("\n");
  }
  return 0;
}
