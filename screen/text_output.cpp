/*
 * Reads and writes character and attribute pairs in the video memory of the active page. Mode,
 * width and page are looked up afresh on each call, so a mode or page change takes effect at once.
 * Columns and rows count from 1, and nothing here checks for 0.
 */
#include "screen/text_output.h"

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/cga_layout.h"
#include "platform/pc/memory_access.h"
#include "platform/pc/segments.h"
#include "screen/video_cursor_keys.h"

namespace lm {
namespace {

constexpr uint8_t kMonochromeMode = 7;

// Page starts in the colour text modes: 2 KiB pages at 40 columns, 4 KiB at 80.
constexpr std::array<uint16_t, 8> kPageOffsets40 = {0x0000, 0x0800, 0x1000, 0x1800,
                                                    0x2000, 0x2800, 0x3000, 0x3800};
constexpr std::array<uint16_t, 8> kPageOffsets80 = {0x0000, 0x1000, 0x2000, 0x3000,
                                                    0x4000, 0x5000, 0x6000, 0x7000};

uint16_t CellAddress(uint8_t column, uint8_t row, uint16_t* segment) {
  *segment = VideoSegment();
  return static_cast<uint16_t>(CellOffset(column, row) + PageOffset());
}

}  // namespace

// Foreground 14 on background 1 gives 1 * 16 + 14 = 1Eh. A background of 8-15 sets the blink bit,
// and a foreground above 15 spills into the background.
Attribute MakeAttribute(uint8_t foreground, uint8_t background) {
  return static_cast<Attribute>((background * 16 + foreground) & 0xFF);
}

uint16_t ScreenWidth() {
  return pc::PeekWord(pc::kBdaSegment, pc::kBdaColumns);
}

uint16_t VideoSegment() {
  return GetVideoMode() == kMonochromeMode ? pc::kMonoTextSegment : pc::kColorSegment;
}

uint16_t PageOffset() {
  // The mask keeps the index within the eight entries of either table.
  const uint8_t page = pc::PeekByte(pc::kBdaSegment, pc::kBdaActivePage) & 7;
  return ScreenWidth() == 40 ? kPageOffsets40[page] : kPageOffsets80[page];
}

uint16_t CellOffset(uint8_t column, uint8_t row) {
  // Two bytes a cell: at 80 columns, column 10 of row 2 is at 160 + 18 = 178. CellAddress adds the
  // page start, so on page 1 it is 1000h + 178.
  return static_cast<uint16_t>((row - 1) * (ScreenWidth() * 2) + (column - 1) * 2);
}

void WriteAt(uint8_t column, uint8_t row, const String255& text, Attribute attribute) {
  const String255 copy = text;
  uint16_t segment = 0;
  uint16_t address = CellAddress(column, row, &segment);
  const int width = ScreenWidth();
  // Only the right edge stops the text early; the row is not checked.
  for (int c = column, j = 1; c <= width && j <= copy.Length(); ++c, ++j) {
    pc::PokeByte(segment, address++, copy.At(j));
    pc::PokeByte(segment, address++, attribute);
  }
}

void ReadCell(uint8_t column, uint8_t row, uint8_t& character, Attribute& attribute) {
  uint16_t segment = 0;
  const uint16_t address = CellAddress(column, row, &segment);
  character = pc::PeekByte(segment, address);
  attribute = pc::PeekByte(segment, static_cast<uint16_t>(address + 1));
}

void SaveScreen(ScreenImage& image) {
  pc::MoveFromPc(VideoSegment(), PageOffset(), image.bytes.data(), image.bytes.size());
}

void RestoreScreen(const ScreenImage& image) {
  // The caller's image may be changed by what it is restored over (a dialog
  // restoring into itself), so a private copy goes to the screen.
  const ScreenImage copy = image;
  // The target is the page active now, which need not be the one SaveScreen read.
  pc::MoveToPc(VideoSegment(), PageOffset(), copy.bytes.data(), copy.bytes.size());
}

}  // namespace lm
