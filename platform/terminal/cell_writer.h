// Brings a terminal from what it shows to the emulated text screen with as
// few bytes as it can: a shadow of every cell shown, only changed cells
// sent, colour codes only when they change, absolute cursor moves only where
// the terminal's cursor does not already stand, the whole frame in one
// string for one write.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/pc/cga_layout.h"
#include "platform/video/screen_reader.h"

namespace pc {

struct TextFrame {
  int columns = kTextColumns;  // 80, or 40 in the 40-column modes
  std::array<uint8_t, kTextColumns * kTextRows> chars{};
  std::array<uint8_t, kTextColumns * kTextRows> attrs{};
  bool blink_enabled = true;  // attribute bit 7 blinks rather than brightening
  bool monochrome = false;    // mode 7's attribute rules
  int cursor_column = 0;      // 0-based, within the screen
  int cursor_row = 0;
  CursorLook cursor = CursorLook::kUnderline;
};

enum class ColorDepth : uint8_t { k16, k256, kTrue };

struct WriterOptions {
  bool cga_colors = true;  // exact CGA RGB; false: the terminal's own 16 colours
  ColorDepth depth = ColorDepth::kTrue;
  bool utf8 = true;  // false: an ASCII rendering of code page 437
  int origin_x = 0;  // where the 80x25 screen starts on the terminal
  int origin_y = 0;
  int terminal_columns = kTextColumns;
};

class CellWriter {
 public:
  explicit CellWriter(const WriterOptions& options) : options_(options) {}

  // The bytes for the next frame; blink_visible is the phase of blinking text.
  std::string Update(const TextFrame& frame, bool blink_visible);
  // What the terminal shows is no longer known (cleared, resized, a picture).
  void Invalidate();
  const WriterOptions& options() const { return options_; }

 private:
  struct Shown {
    uint8_t glyph = 0;
    uint8_t fg = 0;
    uint8_t bg = 0;
    bool valid = false;
    bool operator==(const Shown& o) const {
      return valid && o.valid && glyph == o.glyph && fg == o.fg && bg == o.bg;
    }
  };

  void MoveTo(std::string& out, int x, int y);
  void SetColors(std::string& out, uint8_t fg, uint8_t bg);

  WriterOptions options_;
  std::array<Shown, kTextColumns * kTextRows> shown_{};
  int cursor_x_ = -1;  // the terminal's cursor, -1 when not known
  int cursor_y_ = -1;
  int fg_ = -1;  // colours in force, -1 when not known
  int bg_ = -1;
  int cursor_look_ = -1;
  bool cursor_shown_ = false;
};

// The SGR parameters of a PC colour as foreground or background.
std::string ColorParameters(uint8_t pc_color, bool background, const WriterOptions& options);
// What a cell shows in a terminal without UTF-8.
char AsciiGlyph(uint8_t cp437);

}  // namespace pc
