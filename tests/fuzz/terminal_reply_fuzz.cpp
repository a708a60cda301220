// Terminal bytes into the start-up answers' parser, cut into chunks of every
// size: the answers and the bytes passed on as keys never depend on where
// the reads split them, and what is passed on keeps its order. (What is
// passed on may join into a CSI '?' shape around an answer taken out; the
// key parser drops such a sequence.)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/terminal_query.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool Same(const pc::TerminalReplies& a, const pc::TerminalReplies& b) {
  return a.answered == b.answered && a.attributes == b.attributes &&
         a.kitty_graphics == b.kitty_graphics && a.sixel_registers == b.sixel_registers &&
         a.sixel_max_width == b.sixel_max_width && a.sixel_max_height == b.sixel_max_height &&
         a.cell_width == b.cell_width && a.cell_height == b.cell_height &&
         a.direct_color == b.direct_color && a.colors_256 == b.colors_256 &&
         a.cursor_style == b.cursor_style;
}

// Whether `part` can be had from `whole` by leaving bytes out.
bool Subsequence(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (char c : whole) {
    if (at < part.size() && part[at] == c) ++at;
  }
  return at == part.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = data[0] % 16 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  pc::ReplyParser whole;
  std::string whole_other;
  whole.Feed(bytes, &whole_other);
  whole.Finish(&whole_other);

  pc::ReplyParser cut;
  std::string cut_other;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    cut.Feed(bytes.substr(at, chunk), &cut_other);
  }
  cut.Finish(&cut_other);

  FUZZ_CHECK(cut_other == whole_other);
  FUZZ_CHECK(Same(cut.replies(), whole.replies()));
  FUZZ_CHECK(Subsequence(whole_other, bytes));
  return 0;
}
