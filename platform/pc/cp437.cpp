/*
 * Turns a code page 437 byte into UTF-8 by way of its Unicode value, with code 0 shown as a space.
 */
#include "platform/pc/cp437.h"

namespace pc {

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    // Three bytes reach up to FFFFh: 2588h becomes E2h 96h 88h.
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

std::string Cp437ToUtf8(uint8_t code) {
  std::string out;
  AppendUtf8(out, code == 0 ? U' ' : kCp437ToUnicode[code]);
  return out;
}

}  // namespace pc
