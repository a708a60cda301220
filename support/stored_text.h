// Texts stored enciphered, made at build time from their plain UTF-8 form
// by the same self-inverse operations that decipher them at run time: the
// two ciphers of the application's tables and the exit notice.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pc/cp437.h"
#include "support/counted_string.h"

namespace lm {

// The characters of each cipher; each is its own inverse.
constexpr uint8_t GeneratorMix(uint8_t c, uint16_t r) {
  return static_cast<uint8_t>(r - c);
}
constexpr uint8_t PositionMix(uint8_t c, int position) {
  return static_cast<uint8_t>((position % 10) - c - 1);
}

// One NextRandom(12) per character, drawn before the character changes.
String255 DecipherByGenerator(const String255& s);
String255 DecipherByPosition(const String255& s);

// UTF-8 to code page 437 at build time; a character CP437 lacks, or a text
// longer than its table allows, stops the build.
template <std::size_t Max>
constexpr std::array<uint8_t, Max> ToCp437(std::string_view utf8, uint8_t* length) {
  std::array<uint8_t, Max> out{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto decoded = pc::DecodeUtf8(utf8, &i);
    if (!decoded) throw "a text holds a character code page 437 does not have";
    const char32_t u = *decoded;
    // Line ends stay control bytes: they are part of texts printed by teletype.
    const auto code = (u == U'\r' || u == U'\n') ? std::optional<uint8_t>(static_cast<uint8_t>(u))
                                                 : pc::Cp437FromUnicode(u);
    if (!code) throw "a text holds a character code page 437 does not have";
    if (n == Max) throw "a text is longer than its table allows";
    out[n++] = *code;
  }
  *length = static_cast<uint8_t>(n);
  return out;
}

// One text enciphered by position, with its length.
template <std::size_t Max>
struct PositionStored {
  std::array<uint8_t, Max> chars{};
  uint8_t length = 0;
};

// constexpr, not consteval (as ToCp437): clang 14, the web build's compiler,
// refuses the nested immediate calls; the tables still make them at compile time.
template <std::size_t Max>
constexpr PositionStored<Max> EncipherTextByPosition(std::string_view utf8) {
  PositionStored<Max> out;
  out.chars = ToCp437<Max>(utf8, &out.length);
  for (std::size_t i = 0; i < out.length; ++i) {
    out.chars[i] = PositionMix(out.chars[i], static_cast<int>(i + 1));
  }
  return out;
}

}  // namespace lm
