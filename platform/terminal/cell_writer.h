// Brings a terminal from what it shows to the emulated text screen with as
// few bytes as it can: a shadow of every cell shown, only changed cells
// sent, colour codes only when they change, the shortest cursor move only
// where the terminal's cursor does not already stand (a backspace for a
// step back), the whole frame in one string for one write. The terminal's
// saved cursor (DECSC, which keeps the colours too) holds the place and
// colours where the next key is typed, so the pen may stay in the colours of
// a part redrawn on its own (the form's clock) and a key still costs its
// character and at most a restore. When only that part changes for a while,
// the saved cursor holds the typing place in the pen's colours instead: each
// redraw then costs a move, its digits and a restore, and the first key
// after the rest its colour codes once.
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

// The text screen as the writer takes it; the cursor kept on the screen.
TextFrame TextFrameOf(const ActiveScreen& screen);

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

  // The shortest bytes that move the cursor from one cell to another; a
  // from_x of -1: where it stands is not known.
  std::string MoveBytes(int from_x, int from_y, int x, int y) const;
  void MoveTo(std::string& out, int x, int y);
  std::string ColorBytes(uint8_t fg, uint8_t bg) const;
  void SetColors(std::string& out, uint8_t fg, uint8_t bg);
  // To a cell, with the pen in its colours, by the shorter road.
  void MoveInColors(std::string& out, int x, int y, uint8_t fg, uint8_t bg);
  // Before a cell elsewhere or in other colours is drawn, the place where
  // keys are typed and its colours are saved, once.
  void SaveTypingPlace(std::string& out);
  // Whether the saved cursor is at (x, y) in these colours.
  bool SavedIs(int x, int y, uint8_t fg, uint8_t bg) const;
  void Restore(std::string& out);

  WriterOptions options_;
  std::array<Shown, kTextColumns * kTextRows> shown_{};
  int cursor_x_ = -1;  // the terminal's cursor, -1 when not known
  int cursor_y_ = -1;
  int fg_ = -1;  // colours in force, -1 when not known
  int bg_ = -1;
  int cursor_look_ = -1;
  bool cursor_shown_ = false;
  // The terminal's saved cursor (its place and pen), valid when known.
  bool saved_valid_ = false;
  int saved_x_ = 0, saved_y_ = 0;
  uint8_t saved_fg_ = 0, saved_bg_ = 0;
  // Where the last frame left the cursor for typing, and that cell's colours.
  bool typing_valid_ = false;
  int typing_x_ = 0, typing_y_ = 0;
  uint8_t typing_fg_ = 0, typing_bg_ = 0;
  // Frames in a row that changed nothing where keys are typed.
  int quiet_frames_ = 0;
  // A step left of up to this many cells is sent as backspaces.
  static constexpr int kMostBackspaces = 3;
  // Three redraws elsewhere with no key between: two seconds of the clock.
  static constexpr int kQuietFramesBeforeParking = 3;
};

// The SGR parameters of a PC colour as foreground or background.
std::string ColorParameters(uint8_t pc_color, bool background, const WriterOptions& options);
// What a cell shows in a terminal without UTF-8.
char AsciiGlyph(uint8_t cp437);

}  // namespace pc
