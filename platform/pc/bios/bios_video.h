// INT 10h, the video BIOS of a colour (CGA) PC, one function per service.
#pragma once

#include <cstdint>

namespace pc {

class Memory;

// What a mode set puts into the data area and the adapter.
struct VideoModeInfo {
  const char* name;
  uint16_t columns;
  uint16_t page_size;
  uint16_t segment;
  bool text;
  bool known;  // a mode this adapter has; others are recorded and show nothing
  uint8_t mode_control;
  uint8_t color_select;
};
VideoModeInfo DescribeVideoMode(uint8_t mode);

namespace bios {

struct CursorInfo {
  uint8_t start_line;
  uint8_t end_line;
  uint8_t row;
  uint8_t column;
};

struct VideoState {
  uint8_t mode;
  uint8_t columns;
  uint8_t active_page;
};

void SetVideoMode(uint8_t mode);                                      // 00h, AL
void SetCursorShape(uint8_t start_line, uint8_t end_line);            // 01h, CH, CL
void SetCursorPosition(uint8_t page, uint8_t row, uint8_t column);    // 02h, BH, DH, DL
CursorInfo ReadCursor(uint8_t page);                                  // 03h, BH
void SelectActivePage(uint8_t page);                                  // 05h, AL
void SetColorPalette(uint8_t bh, uint8_t bl);                         // 0Bh
void TeletypeOutput(uint8_t character, uint8_t page, uint8_t color);  // 0Eh, AL, BH, BL
VideoState GetVideoState();                                           // 0Fh

}  // namespace bios
}  // namespace pc
