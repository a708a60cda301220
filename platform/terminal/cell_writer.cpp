#include "platform/terminal/cell_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pc/cga_palette.h"
#include "platform/pc/cp437.h"

namespace pc {
namespace {

// ANSI numbers colours red, green, yellow, blue...; the PC blue, green, cyan,
// red...: the two orders swap red and blue.
constexpr std::array<uint8_t, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

int Nearest256(const Rgb& c) {
  // The 6x6x6 cube of the 256-colour palette, and its grey ramp.
  static constexpr int kLevels[] = {0, 95, 135, 175, 215, 255};
  auto level = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      if (std::abs(kLevels[i] - v) < std::abs(kLevels[best] - v)) best = i;
    }
    return best;
  };
  const int r = level(c.r), g = level(c.g), b = level(c.b);
  const auto dist = [&](int rr, int gg, int bb) {
    return (rr - c.r) * (rr - c.r) + (gg - c.g) * (gg - c.g) + (bb - c.b) * (bb - c.b);
  };
  int best = 16 + 36 * r + 6 * g + b;
  int best_dist = dist(kLevels[r], kLevels[g], kLevels[b]);
  for (int i = 0; i < 24; ++i) {
    const int v = 8 + 10 * i;
    if (dist(v, v, v) < best_dist) {
      best_dist = dist(v, v, v);
      best = 232 + i;
    }
  }
  return best;
}

}  // namespace

TextFrame TextFrameOf(const ActiveScreen& screen) {
  const AdapterState& s = screen.state;
  TextFrame frame;
  frame.columns = s.columns;
  frame.monochrome = s.monochrome;
  frame.blink_enabled = s.blink_enabled;
  for (std::size_t i = 0; i < static_cast<std::size_t>(s.columns) * kTextRows; ++i) {
    frame.chars[i] = screen.cells[i].character;
    frame.attrs[i] = screen.cells[i].attribute;
  }
  frame.cursor_column = std::min(s.cursor_column, s.columns - 1);
  frame.cursor_row = std::min(s.cursor_row, kTextRows - 1);
  frame.cursor = s.cursor_look;
  return frame;
}

std::string ColorParameters(uint8_t pc_color, bool background, const WriterOptions& options) {
  char buf[32];
  if (!options.cga_colors || options.depth == ColorDepth::k16) {
    const int ansi = kPcToAnsi[pc_color & 7];
    const bool bright = pc_color & 8;
    std::snprintf(buf, sizeof buf, "%d",
                  (background ? (bright ? 100 : 40) : (bright ? 90 : 30)) + ansi);
  } else if (options.depth == ColorDepth::k256) {
    std::snprintf(buf, sizeof buf, "%d;5;%d", background ? 48 : 38,
                  Nearest256(kCgaColors[pc_color & 15]));
  } else {
    const Rgb& c = kCgaColors[pc_color & 15];
    std::snprintf(buf, sizeof buf, "%d;2;%d;%d;%d", background ? 48 : 38, c.r, c.g, c.b);
  }
  return buf;
}

char AsciiGlyph(uint8_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  switch (c) {
    case 0xB3:
    case 0xBA:
    case 0xB4:
    case 0xB9:
    case 0xC3:
    case 0xCC:
      return '|';
    case 0xC4:
    case 0xCD:
      return '-';
    case 0xB0:
      return ':';
    case 0xB1:
      return '%';
    case 0xB2:
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:
      return '#';
    case 0x03:
      return '<';  // a heart has no ASCII form; "<3" reads as one
    case 0x10:
      return '>';
    case 0x11:
      return '<';
    case 0x18:
    case 0x1E:
      return '^';
    case 0x19:
    case 0x1F:
      return 'v';
    case 0x1A:
      return '>';
    case 0x1B:
      return '<';
    case 0x07:
    case 0xF9:
    case 0xFA:
      return '.';
    case 0xF8:
      return 'o';
    case 0x00:
    case 0xFF:
      return ' ';
    default:
      break;
  }
  if (c >= 0xB3 && c <= 0xDA) return '+';  // corners and joints of frames
  // Letters with accents as their plain letter.
  static constexpr char kLatin[] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?";
  if (c >= 0x80 && c < 0x80 + sizeof kLatin - 1) return kLatin[c - 0x80];
  return '?';
}

void CellWriter::Invalidate() {
  for (Shown& s : shown_) s.valid = false;
  cursor_x_ = cursor_y_ = -1;
  fg_ = bg_ = -1;
  cursor_look_ = -1;
  saved_valid_ = false;
  typing_valid_ = false;
  quiet_frames_ = 0;
}

bool CellWriter::SavedIs(int x, int y, uint8_t fg, uint8_t bg) const {
  return saved_valid_ && saved_x_ == x && saved_y_ == y && saved_fg_ == fg && saved_bg_ == bg;
}

void CellWriter::SaveTypingPlace(std::string& out) {
  if (!typing_valid_ || cursor_x_ != typing_x_ || cursor_y_ != typing_y_ || fg_ != typing_fg_ ||
      bg_ != typing_bg_ || SavedIs(typing_x_, typing_y_, typing_fg_, typing_bg_)) {
    return;
  }
  out +=
      "\x1b"
      "7";
  saved_valid_ = true;
  saved_x_ = typing_x_;
  saved_y_ = typing_y_;
  saved_fg_ = typing_fg_;
  saved_bg_ = typing_bg_;
}

void CellWriter::Restore(std::string& out) {
  out +=
      "\x1b"
      "8";
  cursor_x_ = saved_x_;
  cursor_y_ = saved_y_;
  fg_ = saved_fg_;
  bg_ = saved_bg_;
}

std::string CellWriter::MoveBytes(int from_x, int from_y, int x, int y) const {
  if (x == from_x && y == from_y) return {};
  // The shortest of the forms that get there: on the same row a backspace
  // or a step left or right, else the column alone; row 1 and column 1
  // left out of an absolute move, as they are the defaults.
  const int row = options_.origin_y + y + 1, column = options_.origin_x + x + 1;
  char buf[40];
  if (y == from_y && from_x >= 0) {
    const int step = x - from_x;
    std::string best;
    if (step < 0 && step >= -kMostBackspaces) best.assign(static_cast<std::size_t>(-step), '\b');
    if (step == 1 || step == -1) {
      std::snprintf(buf, sizeof buf, "\x1b[%c", step > 0 ? 'C' : 'D');
    } else {
      std::snprintf(buf, sizeof buf, "\x1b[%d%c", std::abs(step), step > 0 ? 'C' : 'D');
    }
    if (best.empty() || std::strlen(buf) < best.size()) best = buf;
    std::snprintf(buf, sizeof buf, column == 1 ? "\x1b[G" : "\x1b[%dG", column);
    if (std::strlen(buf) < best.size()) best = buf;
    return best;
  }
  if (row == 1) {
    std::snprintf(buf, sizeof buf, column == 1 ? "\x1b[H" : "\x1b[;%dH", column);
  } else if (column == 1) {
    std::snprintf(buf, sizeof buf, "\x1b[%dH", row);
  } else {
    std::snprintf(buf, sizeof buf, "\x1b[%d;%dH", row, column);
  }
  return buf;
}

void CellWriter::MoveTo(std::string& out, int x, int y) {
  out += MoveBytes(cursor_x_, cursor_y_, x, y);
  cursor_x_ = x;
  cursor_y_ = y;
}

std::string CellWriter::ColorBytes(uint8_t fg, uint8_t bg) const {
  if (fg == fg_ && bg == bg_) return {};
  std::string out = "\x1b[";
  if (fg != fg_) out += ColorParameters(fg, false, options_);
  if (bg != bg_) {
    if (fg != fg_) out += ';';
    out += ColorParameters(bg, true, options_);
  }
  out += 'm';
  return out;
}

void CellWriter::SetColors(std::string& out, uint8_t fg, uint8_t bg) {
  out += ColorBytes(fg, bg);
  fg_ = fg;
  bg_ = bg;
}

void CellWriter::MoveInColors(std::string& out, int x, int y, uint8_t fg, uint8_t bg) {
  // The saved cursor's colours in two bytes and a move from its place, when
  // that is shorter than the colour codes: a key typed just after the clock
  // was redrawn.
  if (saved_valid_ && saved_fg_ == fg && saved_bg_ == bg && (fg != fg_ || bg != bg_) &&
      2 + MoveBytes(saved_x_, saved_y_, x, y).size() <
          MoveBytes(cursor_x_, cursor_y_, x, y).size() + ColorBytes(fg, bg).size()) {
    Restore(out);
  }
  MoveTo(out, x, y);
  SetColors(out, fg, bg);
}

std::string CellWriter::Update(const TextFrame& frame, bool blink_visible) {
  std::string out;
  bool typing_row_changed = false;
  const int columns = frame.columns;
  const int left = (kTextColumns - columns) / 2;  // a 40-column screen is centred
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < columns; ++col) {
      const std::size_t i = static_cast<std::size_t>(row * columns + col);
      const uint8_t attr = frame.attrs[i];
      Shown want;
      want.valid = true;
      want.glyph = frame.chars[i];
      const CellColors colors = TextCellColors(attr, frame.blink_enabled, frame.monochrome);
      want.fg = colors.fg;
      want.bg = colors.bg;
      if (frame.blink_enabled && (attr & 0x80) && !blink_visible) want.glyph = ' ';
      const int x = left + col;
      Shown& have = shown_[static_cast<std::size_t>(row * kTextColumns + x)];
      if (have == want) continue;
      const bool in_colours = want.fg == fg_ && want.bg == bg_;
      if (row == typing_y_) typing_row_changed = true;
      // Drawn on another row or in other colours: the way back to where
      // keys are typed is kept first. Beside it in its colours, a step back
      // is as short.
      if (!in_colours || row != cursor_y_) SaveTypingPlace(out);
      MoveInColors(out, x, row, want.fg, want.bg);
      if (options_.utf8) {
        AppendUtf8(out, want.glyph == 0 ? U' ' : kCp437ToUnicode[want.glyph]);
      } else {
        out.push_back(AsciiGlyph(want.glyph));
      }
      have = want;
      // At the terminal's last column the cursor waits to wrap: not known.
      if (options_.origin_x + x + 1 >= options_.terminal_columns) {
        cursor_x_ = cursor_y_ = -1;
      } else {
        ++cursor_x_;
      }
    }
  }
  const int look = static_cast<int>(frame.cursor);
  if (frame.cursor == CursorLook::kHidden) {
    typing_valid_ = false;
    if (cursor_shown_ || cursor_look_ == -1) out += "\x1b[?25l";
    cursor_shown_ = false;
  } else {
    const int x = left + frame.cursor_column, y = frame.cursor_row;
    const Shown& under = shown_[static_cast<std::size_t>(y * kTextColumns + x)];
    const bool quiet =
        typing_valid_ && typing_x_ == x && typing_y_ == y && !typing_row_changed && !out.empty();
    if (quiet) {
      ++quiet_frames_;
    } else if (!out.empty() || !typing_valid_ || typing_x_ != x || typing_y_ != y) {
      quiet_frames_ = 0;
    }
    if (cursor_x_ != x || cursor_y_ != y) {
      // A restore is shorter than a move and keeps the pen when the saved
      // cursor stands here in the pen's colours.
      if (SavedIs(x, y, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)) && fg_ >= 0 &&
          MoveBytes(cursor_x_, cursor_y_, x, y).size() > 2) {
        Restore(out);
      } else {
        MoveTo(out, x, y);
      }
    }
    const bool pen_elsewhere = under.valid && (fg_ != under.fg || bg_ != under.bg);
    if (pen_elsewhere && quiet_frames_ >= kQuietFramesBeforeParking) {
      // Only something elsewhere has changed for a while (the form's clock,
      // once a second): the saved cursor is parked here in the pen's
      // colours, so that each redraw comes back with a restore rather than
      // a move. The next key pays its colours once.
      if (!SavedIs(x, y, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_))) {
        out +=
            "\x1b"
            "7";
        saved_valid_ = true;
        saved_x_ = x;
        saved_y_ = y;
        saved_fg_ = static_cast<uint8_t>(fg_);
        saved_bg_ = static_cast<uint8_t>(bg_);
      }
    } else if (under.valid && !SavedIs(x, y, under.fg, under.bg)) {
      // The next typed character goes under the cursor, in that cell's
      // colours: the pen is left in them, unless the saved cursor holds
      // them (a restore then costs less than the colour codes).
      SetColors(out, under.fg, under.bg);
    }
    typing_valid_ = under.valid;
    typing_x_ = x;
    typing_y_ = y;
    typing_fg_ = under.fg;
    typing_bg_ = under.bg;
    if (look != cursor_look_) out += frame.cursor == CursorLook::kBlock ? "\x1b[2 q" : "\x1b[4 q";
    if (!cursor_shown_) out += "\x1b[?25h";
    cursor_shown_ = true;
  }
  cursor_look_ = look;
  return out;
}

}  // namespace pc
