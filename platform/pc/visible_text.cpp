/*
 * Decodes the text one character at a time, copying printable ones through and spelling out the
 * rest in caret form.
 */
#include "platform/pc/visible_text.h"

#include <cstdint>

#include "platform/pc/cp437.h"

namespace pc {
namespace {

void AppendCaret(std::string& out, uint32_t code) {
  // Byte 85h gives "M-" and leaves 05h, which becomes "^E"; FFh leaves 7Fh and ends as "M-^?".
  if (code >= 0x80) {
    out += "M-";
    code -= 0x80;
  }
  if (code < 0x20) {
    out += '^';
    out += static_cast<char>(code + 0x40);
  } else if (code == 0x7F) {
    out += "^?";
  } else {
    out += static_cast<char>(code);
  }
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const std::optional<char32_t> c = DecodeUtf8(text, &i);
    if (!c) {
      // Only one byte is consumed, so decoding resumes right after it.
      AppendCaret(out, static_cast<uint8_t>(text[i++]));
    } else if (*c < 0x20 || (*c >= 0x7F && *c < 0xA0)) {
      AppendCaret(out, static_cast<uint32_t>(*c));
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

}  // namespace pc
