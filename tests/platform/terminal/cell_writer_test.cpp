// The writer's bytes fed to libvterm, a real terminal emulator: what it then
// shows must be the emulated screen.
#include "platform/terminal/cell_writer.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <vector>

#include "platform/pc/cga_palette.h"
#include "platform/pc/cp437.h"

namespace pc {
namespace {

class Terminal {
 public:
  Terminal() : vt_(vterm_new(kTextRows, kTextColumns)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~Terminal() { vterm_free(vt_); }
  void Feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
  VTermScreenCell Cell(int col, int row) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
    return cell;
  }
  char32_t Char(int col, int row) const { return Cell(col, row).chars[0]; }
  Rgb Fg(int col, int row) const { return ToRgb(Cell(col, row).fg); }
  Rgb Bg(int col, int row) const { return ToRgb(Cell(col, row).bg); }
  VTermPos Cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }

 private:
  Rgb ToRgb(VTermColor c) const {
    vterm_screen_convert_color_to_rgb(screen_, &c);
    return {c.rgb.red, c.rgb.green, c.rgb.blue};
  }
  VTerm* vt_;
  VTermScreen* screen_;
};

TextFrame Blank() {
  TextFrame f;
  f.chars.fill(' ');
  f.attrs.fill(0x07);
  return f;
}

TEST(CellWriter, BoxDrawingGlyphsAndExactCgaColours) {
  CellWriter writer({});
  Terminal term;
  TextFrame f = Blank();
  const uint8_t frame[] = {0xC9, 0xCD, 0xBB, 0xBA, 0xDB, 0xB0};
  for (int i = 0; i < 6; ++i) {
    f.chars[static_cast<std::size_t>(i)] = frame[i];
    f.attrs[static_cast<std::size_t>(i)] = 0x1F;
  }
  f.attrs[10] = 0x3E;  // yellow on cyan
  term.Feed(writer.Update(f, true));
  EXPECT_EQ(term.Char(0, 0), U'╔');
  EXPECT_EQ(term.Char(1, 0), U'═');
  EXPECT_EQ(term.Char(2, 0), U'╗');
  EXPECT_EQ(term.Char(3, 0), U'║');
  EXPECT_EQ(term.Char(4, 0), U'█');
  EXPECT_EQ(term.Char(5, 0), U'░');
  EXPECT_EQ(term.Fg(0, 0), kCgaColors[15]);
  EXPECT_EQ(term.Bg(0, 0), kCgaColors[1]);
  EXPECT_EQ(term.Fg(10, 0), kCgaColors[14]);
  EXPECT_EQ(term.Bg(10, 0), kCgaColors[3]);
  EXPECT_EQ(term.Bg(6, 0), kCgaColors[0]);
}

TEST(CellWriter, All256CodesAreDrawnAsGlyphsAndNoControlByteLeaks) {
  CellWriter writer({});
  Terminal term;
  TextFrame f = Blank();
  for (int code = 0; code < 256; ++code) {
    f.chars[static_cast<std::size_t>(code + 80)] = static_cast<uint8_t>(code);  // rows 2 to 5
  }
  f.cursor_column = 5;
  f.cursor_row = 20;
  const std::string bytes = writer.Update(f, true);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    // The only control byte sent is the ESC that starts a sequence.
    ASSERT_TRUE(b >= 0x20 || b == 0x1B) << "byte " << int(b) << " at " << i;
  }
  term.Feed(bytes);
  for (int code = 0; code < 256; ++code) {
    const char32_t expected = code == 0 ? U' ' : kCp437ToUnicode[static_cast<std::size_t>(code)];
    const char32_t shown = term.Char((code + 80) % 80, (code + 80) / 80);
    EXPECT_EQ(shown == 0 ? U' ' : shown, expected) << "code " << code;
  }
  EXPECT_EQ(term.Char(0, 0), U' ');  // nothing moved the screen
  EXPECT_EQ(term.Cursor().row, 20);
  EXPECT_EQ(term.Cursor().col, 5);
}

TEST(CellWriter, AOneCellChangeSendsOnlyThatCell) {
  CellWriter writer({});
  Terminal term;
  TextFrame f = Blank();
  f.cursor_column = 46;
  f.cursor_row = 9;
  term.Feed(writer.Update(f, true));
  EXPECT_EQ(writer.Update(f, true), "");  // nothing changed, nothing sent

  f.chars[9 * 80 + 46] = 'R';  // typed where the cursor stands
  f.cursor_column = 47;
  const std::string typed = writer.Update(f, true);
  EXPECT_EQ(typed, "R");  // the cursor is already there and moves on by itself
  term.Feed(typed);
  EXPECT_EQ(term.Char(46, 9), U'R');
  EXPECT_EQ(term.Cursor().col, 47);

  f.chars[0] = 'X';
  f.attrs[0] = 0x4F;
  const std::string far = writer.Update(f, true);
  EXPECT_LE(far.size(), 90u);  // there, its colours, and back: moves and colours twice
  term.Feed(far);
  EXPECT_EQ(term.Char(0, 0), U'X');
  EXPECT_EQ(term.Cursor().col, 47);  // and back to where the program's cursor is
  EXPECT_EQ(term.Cursor().row, 9);

  // A cell drawn elsewhere in other colours (a clock) left the colours
  // where the cursor stands in the saved cursor: the next typed key is its
  // byte and a restore.
  f.chars[9 * 80 + 47] = 'O';
  f.cursor_column = 48;
  const std::string next = writer.Update(f, true);
  EXPECT_EQ(next,
            "\x1b"
            "8O");
  term.Feed(next);
  EXPECT_EQ(term.Char(47, 9), U'O');
  EXPECT_EQ(term.Fg(47, 9), term.Fg(46, 9));
  EXPECT_EQ(term.Bg(47, 9), term.Bg(46, 9));
  // The key after it: its byte alone; the cursor moved back, its move alone.
  f.chars[9 * 80 + 48] = 'M';
  f.cursor_column = 49;
  EXPECT_EQ(writer.Update(f, true), "M");
  f.cursor_column = 48;
  EXPECT_EQ(writer.Update(f, true), "\b");
}

// Every cell of the terminal as the frame has it, characters and colours.
void ExpectShows(const Terminal& term, const TextFrame& f) {
  int wrong = 0;
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextColumns; ++col) {
      const std::size_t i = static_cast<std::size_t>(row * 80 + col);
      const CellColors colors = TextCellColors(f.attrs[i], f.blink_enabled, f.monochrome);
      wrong += term.Char(col, row) != kCp437ToUnicode[f.chars[i]] ||
               !(term.Fg(col, row) == kCgaColors[colors.fg]) ||
               !(term.Bg(col, row) == kCgaColors[colors.bg]);
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(term.Cursor().col, f.cursor_column);
  EXPECT_EQ(term.Cursor().row, f.cursor_row);
}

TEST(CellWriter, AClockRedrawnEachSecondCostsItsDigitsAndTwoMoves) {
  // The form: a clock on row 1 in light green on grey, the cursor in a
  // field of white on red; keys typed between the seconds.
  CellWriter writer({});
  Terminal term;
  TextFrame f = Blank();
  const std::string clock = "14:03:07";
  for (int i = 0; i < 8; ++i) {
    f.chars[static_cast<std::size_t>(71 + i)] = static_cast<uint8_t>(clock[i]);
    f.attrs[static_cast<std::size_t>(71 + i)] = 0x7A;
  }
  for (int col = 45; col < 75; ++col) f.attrs[static_cast<std::size_t>(9 * 80 + col)] = 0x4F;
  f.cursor_column = 45;
  f.cursor_row = 9;
  term.Feed(writer.Update(f, true));
  std::vector<std::size_t> seconds;
  for (int second = 8; second <= 12; ++second) {
    f.chars[77] = static_cast<uint8_t>('0' + second / 10);
    f.chars[78] = static_cast<uint8_t>('0' + second % 10);
    const std::string bytes = writer.Update(f, true);
    term.Feed(bytes);
    ExpectShows(term, f);
    seconds.push_back(bytes.size());
  }
  // The first redraws cost a move, the digits and a move back; once only
  // the clock has changed for a while, a move, the digits and a restore.
  EXPECT_LE(seconds[1], 16u);
  EXPECT_LE(seconds[3], 12u);
  EXPECT_LE(seconds[4], 11u);
  const std::string key = "ROMEO";
  for (std::size_t k = 0; k < key.size(); ++k) {
    f.chars[9 * 80 + 45 + k] = static_cast<uint8_t>(key[k]);
    f.cursor_column = static_cast<int>(46 + k);
    const std::string bytes = writer.Update(f, true);
    term.Feed(bytes);
    ExpectShows(term, f);
    // The first key after the rest pays its colours once; then its byte,
    // and a restore after a second passed between two keys.
    EXPECT_LE(bytes.size(), k == 0 ? 40u : k == 3 ? 3u : 1u) << testing::PrintToString(bytes);
    if (k == 2) {
      f.chars[78] = '3';
      term.Feed(writer.Update(f, true));
    }
  }
  // Backspace, at once and just after the clock was redrawn: a few bytes,
  // never the colour codes again.
  for (int rub = 0; rub < 2; ++rub) {
    if (rub == 1) {
      f.chars[78] = '4';
      term.Feed(writer.Update(f, true));
    }
    f.cursor_column -= 1;
    f.chars[static_cast<std::size_t>(9 * 80 + f.cursor_column)] = ' ';
    const std::string bytes = writer.Update(f, true);
    term.Feed(bytes);
    EXPECT_LE(bytes.size(), 8u) << testing::PrintToString(bytes);
    ExpectShows(term, f);
  }
}

TEST(CellWriter, BlinkingCellsAlternateAndOthersStay) {
  CellWriter writer({});
  Terminal term;
  TextFrame f = Blank();
  f.chars[0] = '9';
  f.attrs[0] = 0xDF;  // blinking white on magenta
  f.chars[1] = 'x';
  f.attrs[1] = 0x5F;
  term.Feed(writer.Update(f, true));
  EXPECT_EQ(term.Char(0, 0), U'9');
  EXPECT_EQ(term.Bg(0, 0), kCgaColors[5]);  // bit 7 blinks: not a bright background
  term.Feed(writer.Update(f, false));
  EXPECT_NE(term.Char(0, 0), U'9');
  EXPECT_EQ(term.Bg(0, 0), kCgaColors[5]);
  EXPECT_EQ(term.Char(1, 0), U'x');
  term.Feed(writer.Update(f, true));
  EXPECT_EQ(term.Char(0, 0), U'9');
}

TEST(CellWriter, TerminalColoursSwapRedAndBlue) {
  WriterOptions o;
  o.cga_colors = false;
  EXPECT_EQ(ColorParameters(1, false, o), "34");   // PC blue is ANSI 4
  EXPECT_EQ(ColorParameters(4, true, o), "41");    // PC red is ANSI 1
  EXPECT_EQ(ColorParameters(14, false, o), "93");  // yellow
  EXPECT_EQ(ColorParameters(9, true, o), "104");
  o.cga_colors = true;
  o.depth = ColorDepth::k256;
  EXPECT_EQ(ColorParameters(0, false, o), "38;5;16");
  EXPECT_EQ(ColorParameters(15, true, o), "48;5;231");
}

TEST(CellWriter, WithoutUtf8EveryCellIsPrintableAscii) {
  WriterOptions o;
  o.utf8 = false;
  CellWriter writer(o);
  TextFrame f = Blank();
  for (int code = 0; code < 256; ++code)
    f.chars[static_cast<std::size_t>(code)] = static_cast<uint8_t>(code);
  const std::string bytes = writer.Update(f, true);
  for (char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    ASSERT_TRUE((b >= 0x20 && b < 0x7F) || b == 0x1B) << int(b);
  }
  EXPECT_EQ(AsciiGlyph(0xC9), '+');
  EXPECT_EQ(AsciiGlyph(0xCD), '-');
  EXPECT_EQ(AsciiGlyph(0xBA), '|');
  EXPECT_EQ(AsciiGlyph(0x82), 'e');
}

}  // namespace
}  // namespace pc
