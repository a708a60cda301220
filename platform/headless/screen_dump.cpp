#include "platform/headless/screen_dump.h"

#include <cstdio>

#include "platform/bios_data_area.h"
#include "platform/bios_video.h"
#include "platform/cp437.h"
#include "platform/memory.h"
#include "platform/png_writer.h"
#include "platform/vga_font.h"

namespace pc {

std::string TextDump(const Memory& mem) {
  const uint8_t mode = mem.Byte(kBdaSegment, kBdaVideoMode);
  const uint8_t page = mem.Byte(kBdaSegment, kBdaActivePage);
  const uint16_t cursor =
      mem.Word(kBdaSegment, static_cast<uint16_t>(kBdaCursorPositions + 2 * (page & 7)));
  const uint16_t shape = mem.Word(kBdaSegment, kBdaCursorShape);
  char header[96];
  std::snprintf(header, sizeof header, "== mode %d page %d cursor %d,%d shape %d,%d\n", mode, page,
                (cursor & 0xFF) + 1, (cursor >> 8) + 1, shape >> 8, shape & 0xFF);
  std::string out = header;
  const VideoModeInfo info = DescribeVideoMode(mode);
  if (!info.text || !info.known) return out;
  const uint16_t start = mem.Word(kBdaSegment, kBdaPageStart);
  auto cell = [&](int row, int col, int which) {
    return mem.Byte(info.segment,
                    static_cast<uint16_t>(start + (row * info.columns + col) * 2 + which));
  };
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < info.columns; ++col) out += Cp437ToUtf8(cell(row, col, 0));
    out += '\n';
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < info.columns; ++col) {
      const uint8_t a = cell(row, col, 1);
      out += kHex[a >> 4];
      out += kHex[a & 0xF];
    }
    out += '\n';
  }
  return out;
}

bool PictureDump(const Memory& memory, const std::string& path, std::string* error) {
  const VgaFont* font = VgaFont::Shared16(error);
  if (font == nullptr) return false;
  return WritePng(path, RenderScreen(memory, *font, true), error);
}

}  // namespace pc
