// The one UTF-8 decoder: it accepts exactly the shortest forms of the
// Unicode scalar values (what it reads encodes back to the same bytes),
// and code page 437 maps both ways for every character it has.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/cp437.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::string Encode(char32_t u) {
  std::string out;
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::size_t i = 0; i < text.size();) {
    std::size_t at = i;
    const auto u = pc::DecodeUtf8(text, &at);
    if (!u) {
      FUZZ_CHECK(at == i);
      ++i;
      continue;
    }
    FUZZ_CHECK(*u <= 0x10FFFF && !(*u >= 0xD800 && *u <= 0xDFFF));
    FUZZ_CHECK(text.substr(i, at - i) == Encode(*u));
    if (const auto code = pc::Cp437FromUnicode(*u)) {
      std::size_t back = 0;
      const std::string glyph = pc::Cp437ToUtf8(*code);
      FUZZ_CHECK(pc::DecodeUtf8(glyph, &back) == *u);
    }
    i = at;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<uint8_t>(text[i]);
    if (code == 0) continue;  // drawn as a blank
    const std::string glyph = pc::Cp437ToUtf8(code);
    std::size_t at = 0;
    const auto u = pc::DecodeUtf8(glyph, &at);
    FUZZ_CHECK(u && at == glyph.size() && pc::Cp437FromUnicode(*u) == code);
  }
  return 0;
}
