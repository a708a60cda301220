/*
 * Turns the emulated screen into something a test or a person can look at: UTF-8 text with
 * attributes, or a PNG picture. Both ways start from ReadActiveScreen, so they show the active
 * screen as video memory holds it.
 */
#include "platform/headless/screen_dump.h"

#include <cstdio>

#include "platform/pc/cp437.h"
#include "platform/video/png_writer.h"
#include "platform/video/screen_reader.h"
#include "platform/video/screen_render.h"

namespace pc {

std::string TextDump(const Memory& memory) {
  const ActiveScreen screen = ReadActiveScreen(memory);
  const AdapterState& s = screen.state;
  char header[96];
  // The cursor is printed column first and counted from 1, so the top left corner reads 1,1.
  std::snprintf(header, sizeof header, "== mode %d page %d cursor %d,%d shape %d,%d\n", s.mode,
                s.page, s.cursor_column + 1, s.cursor_row + 1, s.cursor_start, s.cursor_end);
  std::string out = header;
  // Graphics and unknown modes have no cells to list, so the header is the whole dump.
  if (!s.text || !s.known) return out;
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < s.columns; ++col) out += Cp437ToUtf8(screen.Cell(row, col).character);
    out += '\n';
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < s.columns; ++col) {
      // Two hex digits per cell, high half first: attribute 1Fh prints as 1F, and 80 columns make
      // a line of 160 digits.
      const uint8_t a = screen.Cell(row, col).attribute;
      out += kHex[a >> 4];
      out += kHex[a & 0xF];
    }
    out += '\n';
  }
  return out;
}

bool PictureDump(const Memory& memory, const std::string& path, std::string* error) {
  RgbImage image;
  RenderScreen(ReadActiveScreen(memory), true, image);
  return WritePng(path, image, error);
}

}  // namespace pc
