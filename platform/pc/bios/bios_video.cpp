/*
 * Carries out the video services on emulated memory: the BIOS data area holds mode, columns, page
 * and cursors, and the video segment holds the cells or pixels. SetVideoMode fills the data area
 * from the mode table, and the other services read those values back, so a mode has to be set
 * before text is written or a page chosen. TeletypeOutput does the drawing, cursor movement and
 * scrolling, with separate paths for text and graphics. Modes marked as not known still get their
 * state recorded, but no picture memory is touched for them.
 */
#include "platform/pc/bios/bios_video.h"

#include <algorithm>

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/internal/machine.h"
#include "platform/pc/internal/memory.h"
#include "platform/pc/vga_font.h"

namespace pc {
namespace {

// Mode-control (3D8h) and colour-select (3D9h) values are those an IBM BIOS
// programs: blink on in text modes, palette 1 at high intensity in mode 4,
// white pixels in mode 6.
// Row n is mode n.
constexpr VideoModeInfo kModes[8] = {
    {"40x25 text, no colour burst", 40, 0x0800, kColorSegment, true, true, 0x2C, 0x30},
    {"40x25 text", 40, 0x0800, kColorSegment, true, true, 0x28, 0x30},
    {"80x25 text, no colour burst", 80, 0x1000, kColorSegment, true, true, 0x2D, 0x30},
    {"80x25 text", 80, 0x1000, kColorSegment, true, true, 0x29, 0x30},
    {"320x200 graphics, 4 colours", 40, 0x4000, kColorSegment, false, true, 0x2A, 0x30},
    {"320x200 graphics, no colour burst", 40, 0x4000, kColorSegment, false, true, 0x2E, 0x30},
    {"640x200 graphics, 2 colours", 80, 0x4000, kColorSegment, false, true, 0x1E, 0x3F},
    {"80x25 monochrome text", 80, 0x1000, kMonoTextSegment, true, true, 0x29, 0x30},
};

constexpr uint16_t kTextBlank = 0x0720;  // a space in light grey on black
constexpr uint16_t kColorCursor = 0x0607;
constexpr uint16_t kMonoCursor = 0x0B0C;  // the 14-line cell of the monochrome adapter

// Each service calls this once on entry, which charges the machine for one BIOS call.
Machine& Bios() {
  Machine& m = CurrentMachine();
  m.Charge(kCyclesBiosCall);
  return m;
}

// The mask keeps the offset within the eight cursor words: page 9 uses slot 1 at 52h. Unmasked,
// page 8 would land on the cursor shape at 60h.
uint16_t CursorSlot(uint8_t page) {
  return static_cast<uint16_t>(kBdaCursorPositions + 2 * (page & 7));
}

void ScrollPageUp(Memory& mem, uint16_t segment, uint16_t page_start, uint16_t columns,
                  uint8_t blank_attr) {
  const uint16_t row_bytes = static_cast<uint16_t>(columns * 2);
  auto page = mem.Bytes(segment, page_start, static_cast<std::size_t>(row_bytes) * kTextRows);
  // Copying upward from the lowest address is what makes the overlap work, as each byte is read
  // before its own place is overwritten. At 80 columns a row is 160 bytes and the page 4000.
  for (std::size_t i = 0; i + row_bytes < page.size(); ++i) page[i] = page[i + row_bytes];
  // The last row is refilled in pairs, a space and then the attribute.
  for (std::size_t i = page.size() - row_bytes; i < page.size(); i += 2) {
    page[i] = ' ';
    page[i + 1] = blank_attr;
  }
  mem.NoteVideoChanged();
}

// A character cell of a graphics mode: 8 scan lines, one byte wide in mode
// 6, two bytes (eight 2-bit pixels) in modes 4 and 5.
void DrawGraphicsGlyph(Memory& mem, uint8_t mode, int row, int column, uint8_t character,
                       uint8_t color) {
  // The graphics modes draw text from the character ROM's 8x8 shapes.
  const uint8_t* glyph = VgaFont::Vga8().Glyph(character);
  for (int line = 0; line < 8; ++line) {
    const uint8_t bits = glyph[line];
    const uint16_t at = CgaScanLineOffset(row * 8 + line);
    if (mode == 6) {
      // One bit is one pixel here, so the glyph byte is stored as it is and the colour plays no
      // part.
      mem.SetByte(kColorSegment, static_cast<uint16_t>(at + column), bits);
      continue;
    }
    uint16_t pixels = 0;
    for (int px = 0; px < 8; ++px) {
      // The leftmost pixel takes bits 15-14, the next 13-12 and so on. Glyph bits 80h in colour 3
      // give C000h, stored as C0h then 00h. Clear bits stay 0, so the cell's old background is
      // overwritten too.
      if (bits & (0x80 >> px)) pixels |= static_cast<uint16_t>((color & 3) << (14 - 2 * px));
    }
    mem.SetByte(kColorSegment, static_cast<uint16_t>(at + column * 2),
                static_cast<uint8_t>(pixels >> 8));
    mem.SetByte(kColorSegment, static_cast<uint16_t>(at + column * 2 + 1),
                static_cast<uint8_t>(pixels & 0xFF));
  }
}

// Eight scan lines up; the new bottom row is background.
void ScrollGraphicsUp(Memory& mem) {
  // Lines are copied one by one because neighbours lie in different banks. Going down the screen,
  // line y + 8 is read before it is itself replaced.
  for (int y = 0; y < kCgaScanLines - 8; ++y) {
    auto to = mem.Bytes(kColorSegment, CgaScanLineOffset(y), kCgaBytesPerLine);
    auto from = mem.Bytes(kColorSegment, CgaScanLineOffset(y + 8), kCgaBytesPerLine);
    std::copy(from.begin(), from.end(), to.begin());
  }
  for (int y = kCgaScanLines - 8; y < kCgaScanLines; ++y) {
    auto line = mem.Bytes(kColorSegment, CgaScanLineOffset(y), kCgaBytesPerLine);
    std::fill(line.begin(), line.end(), 0);
  }
  mem.NoteVideoChanged();
}

}  // namespace

// Callers get a usable row for every mode number; from 8 up, `known` is false and tells them to
// leave video memory alone.
VideoModeInfo DescribeVideoMode(uint8_t mode) {
  if (mode < 8) return kModes[mode];
  return {"a mode this adapter lacks", 80, 0x4000, kColorSegment, false, false, 0x00, 0x30};
}

namespace bios {

// The data area is written in full before the check for an unknown mode, so such a mode still
// changes what GetVideoState reports while the old picture memory stays.
void SetVideoMode(uint8_t mode) {
  Machine& m = Bios();
  Memory& mem = m.memory();
  const VideoModeInfo info = DescribeVideoMode(mode);
  mem.SetByte(kBdaSegment, kBdaVideoMode, mode);
  mem.SetWord(kBdaSegment, kBdaColumns, info.columns);
  mem.SetWord(kBdaSegment, kBdaPageSize, info.page_size);
  mem.SetWord(kBdaSegment, kBdaPageStart, 0);
  for (uint8_t page = 0; page < 8; ++page) mem.SetWord(kBdaSegment, CursorSlot(page), 0);
  mem.SetByte(kBdaSegment, kBdaActivePage, 0);
  mem.SetWord(kBdaSegment, kBdaCrtcPort, info.segment == kMonoTextSegment ? 0x3B4 : 0x3D4);
  mem.SetByte(kBdaSegment, kBdaModeControl, info.mode_control);
  mem.SetByte(kBdaSegment, kBdaColorSelect, info.color_select);
  mem.SetWord(kBdaSegment, kBdaCursorShape,
              info.segment == kMonoTextSegment ? kMonoCursor : kColorCursor);
  if (!info.known) return;
  // The adapter's whole 32 KiB window is cleared, as a mode set blanks the
  // regen buffer before the first frame.
  const uint32_t base = info.segment == kMonoTextSegment ? 0 : kColorSegmentBase;
  mem.ClearVideo(base, 0x8000, info.text ? kTextBlank : 0x0000);
}

void SetCursorShape(uint8_t start_line, uint8_t end_line) {
  Bios().memory().SetWord(kBdaSegment, kBdaCursorShape,
                          static_cast<uint16_t>((start_line << 8) | end_line));
}

// The row goes in the high byte: row 5, column 10 is stored as 050Ah.
void SetCursorPosition(uint8_t page, uint8_t row, uint8_t column) {
  Bios().memory().SetWord(kBdaSegment, CursorSlot(page),
                          static_cast<uint16_t>((row << 8) | column));
}

// The shape is shared by all pages, but the position belongs to the page asked for.
CursorInfo ReadCursor(uint8_t page) {
  const Memory& mem = Bios().memory();
  const uint16_t shape = mem.Word(kBdaSegment, kBdaCursorShape);
  const uint16_t pos = mem.Word(kBdaSegment, CursorSlot(page));
  return {static_cast<uint8_t>(shape >> 8), static_cast<uint8_t>(shape & 0xFF),
          static_cast<uint8_t>(pos >> 8), static_cast<uint8_t>(pos & 0xFF)};
}

void SelectActivePage(uint8_t page) {
  Memory& mem = Bios().memory();
  mem.SetByte(kBdaSegment, kBdaActivePage, page);
  // The page size comes from the last mode set: page 2 in mode 3 starts at 2 * 1000h = 2000h.
  mem.SetWord(kBdaSegment, kBdaPageStart,
              static_cast<uint16_t>(page * mem.Word(kBdaSegment, kBdaPageSize)));
  mem.NoteVideoChanged();  // another page is on the screen
}

void SetColorPalette(uint8_t bh, uint8_t bl) {
  Memory& mem = Bios().memory();
  uint8_t reg = mem.Byte(kBdaSegment, kBdaColorSelect);
  if (bh == 0) {
    // Background (border) colour and intensity: bits 0-4.
    reg = static_cast<uint8_t>((reg & 0xE0) | (bl & 0x1F));
  } else if (bh == 1) {
    // Palette: bit 5.
    reg = static_cast<uint8_t>((reg & 0xDF) | ((bl & 1) ? 0x20 : 0));
  }
  // The display is told of a change only when the value differs. From 30h, BH 0 with BL 1 gives
  // 21h, and BH 1 with BL 0 gives 10h; other BH values change nothing.
  if (reg != mem.Byte(kBdaSegment, kBdaColorSelect)) {
    mem.SetByte(kBdaSegment, kBdaColorSelect, reg);
    mem.NoteVideoChanged();
  }
}

// Works from the cursor of the page passed in, which need not be the active one, and stores the
// new position at the end.
void TeletypeOutput(uint8_t character, uint8_t page, uint8_t color) {
  Machine& m = Bios();
  Memory& mem = m.memory();
  const uint8_t mode = mem.Byte(kBdaSegment, kBdaVideoMode);
  const VideoModeInfo info = DescribeVideoMode(mode);
  const uint16_t columns = mem.Word(kBdaSegment, kBdaColumns);
  const uint16_t page_start = static_cast<uint16_t>(page * info.page_size);
  const uint16_t pos = mem.Word(kBdaSegment, CursorSlot(page));
  int row = pos >> 8;
  int column = pos & 0xFF;

  m.display().ConsoleEcho(character);
  // At 80 columns, row 2, column 5 is (160 + 5) * 2 = 330 bytes into the page.
  auto cell_offset = [&](int r, int c) {
    return static_cast<uint16_t>(page_start + (r * columns + c) * 2);
  };
  switch (character) {
    case 0x07:
      m.display().Bell();
      // Returns at once, as the bell leaves the cursor where it is.
      return;
    case 0x08:
      // Backspace moves the cursor without erasing, and stops at the left edge.
      if (column > 0) --column;
      break;
    case 0x0D:
      column = 0;
      break;
    case 0x0A:
      // The column is kept; going to the start of a line takes a 0Dh as well.
      ++row;
      break;
    default:
      if (info.text && info.known) {
        // Just the character byte is written, so the cell keeps its attribute and `color` has no
        // effect in text modes.
        mem.SetByte(info.segment, cell_offset(row, column), character);
      } else if (info.known) {
        DrawGraphicsGlyph(mem, mode, row, column, character, color);
      }
      // The wrap comes right after the last column is filled, so a character at the end of the
      // bottom row scrolls the screen at once.
      if (++column >= columns) {
        column = 0;
        ++row;
      }
      break;
  }
  if (row >= kTextRows) {
    // The cursor stays on the last row and the picture moves instead. In text modes the attribute
    // is read before the scroll, while the old bottom row is still in place.
    row = kTextRows - 1;
    if (info.text && info.known) {
      // The new line takes the attribute found at the cursor, as the BIOS does.
      const uint8_t attr =
          mem.Byte(info.segment, static_cast<uint16_t>(cell_offset(row, column) + 1));
      ScrollPageUp(mem, info.segment, page_start, columns, attr);
    } else if (info.known) {
      ScrollGraphicsUp(mem);
    }
  }
  mem.SetWord(kBdaSegment, CursorSlot(page), static_cast<uint16_t>((row << 8) | column));
}

VideoState GetVideoState() {
  const Memory& mem = Bios().memory();
  return {mem.Byte(kBdaSegment, kBdaVideoMode),
          static_cast<uint8_t>(mem.Word(kBdaSegment, kBdaColumns)),
          mem.Byte(kBdaSegment, kBdaActivePage)};
}

}  // namespace bios
}  // namespace pc
