// The picture encoders read back: a sixel decoder and zlib's inflate give
// the pixels the encoders were handed; the layouts fit their areas.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>

#include "platform/terminal/indexed_picture.h"
#include "platform/terminal/kitty_encoder.h"
#include "platform/terminal/mosaic_writer.h"
#include "platform/terminal/picture_layout.h"
#include "platform/terminal/picture_writer.h"
#include "platform/terminal/sixel_encoder.h"
#include "tests/platform/terminal/picture_readers.h"

namespace pc {
namespace {

// A CGA-like picture: stripes and a dither in three colours.
RgbImage TestImage(int w, int h) {
  RgbImage image{w, h, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // For the 320x200 picture h / 3 is 66, so rows 0 to 65 are solid colour 11 and the rows
      // below are a checkerboard of 13 and 0. The solid part makes long runs, the checkerboard
      // makes runs of a single pixel.
      const Rgb& c = y < h / 3 ? kCgaColors[11] : (x + y) % 2 ? kCgaColors[13] : kCgaColors[0];
      image.pixels.push_back(c);
    }
  }
  return image;
}

using picture_readers::SixelScreen;
using picture_readers::ToPercent;

// Enough of a sixel decoder for the encoder's own output.
IndexedPicture DecodeSixel(const std::string& s, int* registers) {
  IndexedPicture out;
  // The quote opens the raster attributes, pan;pad;width;height, which size the picture before any
  // pixel is read.
  std::size_t i = s.find('"');
  int pan = 0, pad = 0;
  std::sscanf(s.c_str() + i, "\"%d;%d;%d;%d", &pan, &pad, &out.width, &out.height);
  // 255 marks a pixel nothing has painted. The pictures decoded here have three palette entries,
  // so a gap left by the encoder shows up as a mismatch.
  out.pixels.assign(static_cast<std::size_t>(out.width * out.height), 255);
  int color = 0, x = 0, band = 0;
  *registers = 0;
  // The first step moves past the quote. The digits and semicolons of the raster attributes sort
  // below '?' and match no branch, so they are skipped without code of their own.
  while (++i < s.size() && s[i] != '\x1b') {
    const char c = s[i];
    if (c == '#') {
      int n = 0, used = 0, kind = 0;
      std::sscanf(s.c_str() + i + 1, "%d%n", &n, &used);
      // This leaves i on the last digit of the register number, so s[i + 1] is the character after
      // it: a semicolon for a definition, anything else for a plain selection.
      i += static_cast<std::size_t>(used);
      color = n;
      if (s[i + 1] == ';') {  // a definition: #n;2;r;g;b
        int r = 0, g = 0, b = 0;
        std::sscanf(s.c_str() + i + 1, ";%d;%d;%d;%d%n", &kind, &r, &g, &b, &used);
        i += static_cast<std::size_t>(used);
        ++*registers;
      }
    } else if (c == '$') {
      // Back to the left edge in the same band, so that the next colour is laid over the columns
      // already passed. Each colour of a band comes as a pass of its own.
      x = 0;
    } else if (c == '-') {
      x = 0;
      band += 6;
    } else if (c == '!' || (c >= '?' && c <= '~')) {
      int count = 1, used = 0;
      if (c == '!') {
        std::sscanf(s.c_str() + i + 1, "%d%n", &count, &used);
        // For "!12~" used is 2, and the extra 1 steps from the '!' over the count to the '~', so
        // the line after the branch reads the data character in both forms.
        i += static_cast<std::size_t>(used) + 1;
      }
      // The lowest bit is the top row of the band: '@' is 1 and paints row 0, '~' is 63 and paints
      // all six rows.
      const int bits = s[i] - '?';
      for (int k = 0; k < count; ++k, ++x) {
        for (int dy = 0; dy < 6; ++dy) {
          // The last band may reach below the picture: 485 rows are 80 bands of six and five rows
          // more, so the sixth bit there has no pixel to go to.
          if ((bits >> dy & 1) && band + dy < out.height)
            out.pixels[static_cast<std::size_t>((band + dy) * out.width + x)] =
                static_cast<uint8_t>(color);
        }
      }
    }
  }
  return out;
}

TEST(Sixel, DecodesToTheScaledPicture) {
  const IndexedPicture picture = IndexColors(TestImage(320, 200));
  ASSERT_EQ(picture.palette.size(), 3u);  // black, cyan, magenta
  // The offsets 3 and 5 add a frame at the left and the top, which is why the image read back is
  // 643x485 and not 640x480.
  const IndexedPicture scaled = ScalePicture(picture, 640, 480, 3, 5);
  int registers = 0;
  const std::string sixel = EncodeSixel(scaled);
  const IndexedPicture back = DecodeSixel(sixel, &registers);
  EXPECT_EQ(registers, 3);
  EXPECT_EQ(back.width, 643);
  EXPECT_EQ(back.height, 485);
  // Indices are compared, not colours, so this also holds the encoder to using the palette index
  // as the register number.
  EXPECT_EQ(back.pixels, scaled.pixels);
  EXPECT_EQ(back.At(0, 0), 0) << "the frame is black";
  // Runs are coded: far less than a byte for each of the 6-pixel columns.
  EXPECT_LT(sixel.size(), 643u * 485 / 6 * 3 / 2);
}

// The frames of a transition: each a change of the one before, small or
// large, in colours the screen had and in new ones.
std::vector<RgbImage> Transition() {
  std::vector<RgbImage> frames{TestImage(320, 200)};
  // Each call copies the newest frame and paints on the copy, so the changes pile up. Nine frames
  // come out: the first, seven edits, and the first once more.
  const auto changed = [&](int x0, int y0, int w, int h, const Rgb& c) {
    RgbImage next = frames.back();
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) next.At(x, y) = c;
    frames.push_back(next);
  };
  // TestImage has no colour 15, so the palette grows from three entries to four in the middle of
  // the sequence, and an encoder that numbers colours by frame has to keep the registers straight.
  changed(100, 100, 4, 8, kCgaColors[15]);  // a new colour in a few cells
  changed(0, 199, 320, 1, kCgaColors[13]);  // the last line
  changed(319, 0, 1, 200, kCgaColors[11]);  // the last column
  changed(10, 20, 3, 1, kCgaColors[0]);     // and a sliver again
  changed(0, 0, 320, 150, kCgaColors[15]);  // most of it
  changed(50, 170, 30, 2, kCgaColors[11]);
  changed(200, 30, 1, 1, kCgaColors[13]);
  frames.push_back(TestImage(320, 200));  // all of it back
  return frames;
}

TEST(SixelFrames, PartialFramesComposeToThePicture) {
  // A sixel terminal of 80x25 cells of 10x20 pixels, and one that did not
  // say its cells: the frames, each drawn over what the ones before left,
  // show each picture whole, read with the images' own registers and with
  // registers shared among them.
  for (const int cell : {10, 0}) {
    SCOPED_TRACE(cell);
    TerminalCapabilities caps;
    caps.pictures = PictureKind::kSixel;
    caps.cell_width = cell;
    // With cell 0 both sizes are 0, which is how a terminal that did not report its cells appears
    // to the writer.
    caps.cell_height = 2 * cell;
    PictureWriter writer(caps, WriterOptions{});
    SixelScreen screen(80, 25, 10, 20);
    // This has to be the placement the writer works out for itself, with the last row kept free,
    // since the pixels are looked up on the screen through it. For 10x20 cells it is 640x480 at
    // column 8.
    const PixelPlacement place =
        PlacePixels({80, 25, caps.cell_width, caps.cell_height}, true, 0, 0);
    std::size_t whole_bytes = 0;
    int partial = 0;
    for (const RgbImage& frame : Transition()) {
      const std::string bytes = writer.Draw(frame, 80, 25);
      ASSERT_TRUE(screen.Feed(bytes));
      if (whole_bytes == 0) whole_bytes = bytes.size();
      // An image that stops short of the placement's far edge in either direction counts as a
      // part. The offsets are added because a whole image includes the frame to the left of and
      // above the picture.
      if (screen.last_width() < place.offset_x + place.width ||
          screen.last_height() < place.offset_y + place.height) {
        ++partial;
        EXPECT_LT(bytes.size(), whole_bytes / 2) << "a part costs less than the whole";
      }
      const IndexedPicture want = IndexColors(frame);
      int wrong = 0;
      for (int y = 0; y < place.height; ++y) {
        for (int x = 0; x < place.width; ++x) {
          // Each screen pixel is traced back to its source pixel by integer division: at 640 wide,
          // x = 0 and x = 1 both read source column 0. Colours are compared in percent because
          // sixel registers are defined in percent, so finer differences are lost on the way.
          const auto w =
              ToPercent(want.palette[want.At(x * 320 / place.width, y * 200 / place.height)]);
          const int sx = place.column * 10 + place.offset_x + x;
          const int sy = place.row * 20 + place.offset_y + y;
          wrong += screen.OwnAt(sx, sy) != w;
          wrong += screen.SharedAt(sx, sy) != w;
        }
      }
      EXPECT_EQ(wrong, 0) << "after frame " << screen.images();
    }
    if (cell == 0) {
      EXPECT_EQ(partial, 0) << "cells of an unknown size: every frame whole";
    } else {
      // Eight frames follow the first. Requiring five leaves the writer free to send the large
      // repaint and the final return to the start as whole images.
      EXPECT_GE(partial, 5);
    }
  }
}

TEST(SixelFrames, TheSamePictureSendsNothingAndAForgottenScreenGetsItWhole) {
  TerminalCapabilities caps;
  caps.pictures = PictureKind::kSixel;
  caps.cell_width = 10;
  caps.cell_height = 20;
  PictureWriter writer(caps, WriterOptions{});
  const std::vector<RgbImage> frames = Transition();
  const std::string first = writer.Draw(frames[0], 80, 25);
  EXPECT_EQ(writer.Draw(frames[0], 80, 25), "");
  EXPECT_LT(writer.Draw(frames[1], 80, 25).size(), first.size() / 10);
  // frames[2] differs from frames[1] in its last line alone, so without this call a thin strip
  // would be enough. The new screen below has seen nothing, and the full width of 640 shows that
  // the whole picture was sent again.
  writer.Invalidate();
  SixelScreen screen(80, 25, 10, 20);
  ASSERT_TRUE(screen.Feed(writer.Draw(frames[2], 80, 25)));
  EXPECT_EQ(screen.images(), 1);
  EXPECT_EQ(screen.last_width(), 640);
}

TEST(KittyPng, InflatesToTheIndexedPixels) {
  const IndexedPicture picture = ScalePicture(IndexColors(TestImage(320, 200)), 640, 480, 0, 0);
  const std::string png = EncodePng(picture);
  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Byte 24 is the bit depth: 8 bytes of signature, 8 of chunk length and type, then 4 each of
  // width and height come before it.
  EXPECT_EQ(png[24], 2) << "two bits a pixel for three colours";
  const std::size_t idat = png.find("IDAT");
  // A chunk's length is the four bytes before its type, highest first. The casts keep bytes of
  // 0x80 and above from being sign-extended and spoiling the sum.
  const uint32_t length =
      static_cast<uint8_t>(png[idat - 4]) << 24 | static_cast<uint8_t>(png[idat - 3]) << 16 |
      static_cast<uint8_t>(png[idat - 2]) << 8 | static_cast<uint8_t>(png[idat - 1]);
  // 640 pixels at two bits are 160 bytes, and each row has its filter byte in front, hence 161. A
  // longer stream fails in uncompress, a shorter one at the size check.
  std::string raw(480 * 161, '\0');
  uLongf size = raw.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                       reinterpret_cast<const Bytef*>(png.data() + idat + 4), length),
            Z_OK);
  ASSERT_EQ(size, 480u * 161);
  // Undo the filters (None, or Up for a row like the one above).
  std::string previous(160, '\0');
  for (int y = 0; y < 480; ++y) {
    const char* row = raw.data() + y * 161;
    std::string line(row + 1, 160);
    // Filter 2 stores the difference from the row above, modulo 256. The first row is measured
    // against zeros, which is what previous starts as.
    if (row[0] == 2) {
      for (int i = 0; i < 160; ++i) line[i] = static_cast<char>(line[i] + previous[i]);
    }
    for (int x = 0; x < 640; ++x) {
      // The leftmost pixel sits in the highest bits: x = 5 is in byte 1, shifted down by 4.
      ASSERT_EQ((static_cast<uint8_t>(line[x / 4]) >> (6 - 2 * (x % 4))) & 3, picture.At(x, y))
          << x << "," << y;
    }
    previous = line;
  }
  EXPECT_LT(png.size(), 20'000u);
  const std::string sent = KittyTransmitAndPlace(png, 7, 3, 4, 67, 25);
  EXPECT_TRUE(sent.starts_with("\x1b_Ga=T,f=100,i=7,p=1,q=2,C=1,X=3,Y=4,c=67,r=25,m="));
}

TEST(KittyFrames, ThePictureAtItsOwnSizeScaledToCellsAt43) {
  TerminalCapabilities caps;
  caps.pictures = PictureKind::kKitty;
  caps.cell_width = 9;
  caps.cell_height = 18;
  PictureWriter writer(caps, WriterOptions{});
  for (const RgbImage& frame : Transition()) {
    const std::string sent = writer.Draw(frame, 80, 25);
    // The PNG, put together from its chunks, is the picture itself.
    std::string base64;
    for (std::size_t at = sent.find("\x1b_G"); at != std::string::npos;
         at = sent.find("\x1b_G", at + 1)) {
      // Commands that delete an image carry no picture data, and their text must not get into the
      // base64.
      if (sent.compare(at, 8, "\x1b_Ga=d,") == 0) continue;
      const std::size_t data = sent.find(';', at) + 1;
      base64 += sent.substr(data, sent.find("\x1b\\", data) - data);
    }
    std::string png;
    uint32_t bits = 0;
    int have = 0;
    for (char c : base64) {
      static const std::string digits =
          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
      const std::size_t v = digits.find(c);
      // The '=' padding is not among the digits, so it ends the decoding; the bits left over at
      // that point are filler.
      if (v == std::string::npos) break;
      bits = bits << 6 | static_cast<uint32_t>(v);
      // A byte is taken as soon as eight bits are there, and the rest wait for the next digit.
      // "TW" is 19 and 22: twelve bits, of which the top eight are 77, 'M', with four kept. Old
      // high bits stay in the word, but the cast drops them.
      if ((have += 6) >= 8) png += static_cast<char>(bits >> (have -= 8));
    }
    const auto read = picture_readers::ReadPng(png);
    ASSERT_TRUE(read.has_value());
    const IndexedPicture want = IndexColors(frame);
    // The size stays 320x200 whatever the cells are: the terminal does the scaling, from the
    // columns and rows it is given.
    EXPECT_EQ(read->width, 320);
    EXPECT_EQ(read->height, 200);
    EXPECT_EQ(read->pixels, want.pixels);
    EXPECT_EQ(read->palette, want.palette);
  }
  // Scaled to cells: 600x450 pixels at 4:3 are 67x25 cells of 9x18.
  struct Case {
    TerminalGeometry terminal;
    int column, row, columns, rows;
  } cases[] = {
      {{80, 25, 9, 18}, 6, 0, 67, 25},   {{80, 25, 10, 20}, 6, 0, 67, 25},
      {{120, 40, 8, 16}, 26, 7, 67, 25}, {{80, 25, 20, 20}, 23, 0, 33, 25},  // square cells
      {{80, 25, 8, 40}, 0, 6, 80, 12},  // tall cells: the width is what limits
  };
  for (const Case& c : cases) {
    const CellPlacement p = PlaceInCells(c.terminal);
    EXPECT_EQ(p.column, c.column);
    EXPECT_EQ(p.row, c.row);
    EXPECT_EQ(p.columns, c.columns);
    EXPECT_EQ(p.rows, c.rows);
    // For the first case this is 67 * 9 over 25 * 18, or 603/450 = 1.34, within 4/3/67, about
    // 0.02, of 4:3. The cast comes before the division, which would otherwise drop the fraction.
    const double aspect =
        static_cast<double>(p.columns * c.terminal.cell_width) / (p.rows * c.terminal.cell_height);
    EXPECT_NEAR(aspect, 4.0 / 3, 4.0 / 3 / p.columns) << "within half a cell of 4:3";
  }
}

TEST(Layout, PixelPicturesFillTheTextAreaAt43) {
  struct Case {
    TerminalGeometry terminal;
    // With 25 rows of 20 pixels, keeping the last row leaves 480 of height and so 640 of width;
    // using it leaves 500, which gives 666x499. On a 40-row terminal there are rows below the
    // area, so all 25 can be used either way.
    bool keep_last_row;
    int width, height, column, row;
  } cases[] = {
      {{80, 25, 10, 20}, true, 640, 480, 8, 0},    // off the last row
      {{80, 25, 10, 20}, false, 666, 499, 6, 0},   // kitty: all 25 rows
      {{100, 40, 10, 20}, true, 666, 499, 16, 7},  // rows below: no scrolling
      {{80, 25, 6, 13}, true, 416, 312, 5, 0},
      {{80, 25, 0, 0}, true, 512, 384, 8, 0},  // nothing known: 8x16
  };
  for (const Case& c : cases) {
    const PixelPlacement p = PlacePixels(c.terminal, c.keep_last_row, 0, 0);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.column, c.column);
    EXPECT_EQ(p.row, c.row);
    const int cw = c.terminal.cell_width ? c.terminal.cell_width : 8;
    const int ch = c.terminal.cell_height ? c.terminal.cell_height : 16;
    const int first_column = (c.terminal.columns - 80) / 2;
    const int first_row = (c.terminal.rows - 25) / 2;
    // Centred in the 80x25 area to within a pixel.
    const int left = p.column * cw + p.offset_x - first_column * cw;
    // Twice the left margin plus the width equals the area when the picture is centred exactly, as
    // in 2 * 67 + 666 = 800. An odd remainder cannot be split, hence the 1.
    EXPECT_LE(std::abs(2 * left + p.width - 80 * cw), 1);
    EXPECT_LE(p.row * ch + p.offset_y + p.height, (first_row + 25) * ch);
  }
  // The largest image the terminal takes bounds it.
  const PixelPlacement capped = PlacePixels({80, 25, 10, 20}, true, 480, 312);
  // The height is the tighter bound here: 312 * 4 / 3 is 416, which is under the 480 allowed.
  EXPECT_EQ(capped.width, 416);
  EXPECT_EQ(capped.height, 312);
}

TEST(Layout, CellSizesNoScreenHasAreNotBelieved) {
  const PixelPlacement assumed = PlacePixels({80, 25, 0, 0}, false, 0, 0);
  const MosaicPlacement assumed_mosaic = PlaceMosaic({80, 25, 0, 0});
  struct Case {
    int cell_width, cell_height;
  } hostile[] = {
      {30000, 30000}, {40000000, 40000000}, {1000, 1000}, {97, 20}, {10, 173}, {-8, 16}, {8, -16},
      {0, 16}};
  // One bad axis discards the pair: 97x20 and 10x173 each have one plausible side, yet the result
  // must equal that of a terminal that reported nothing.
  for (const Case& c : hostile) {
    const TerminalGeometry terminal{80, 25, c.cell_width, c.cell_height};
    const PixelPlacement p = PlacePixels(terminal, false, 0, 0);
    EXPECT_EQ(p.width, assumed.width) << c.cell_width << "x" << c.cell_height;
    EXPECT_EQ(p.height, assumed.height) << c.cell_width << "x" << c.cell_height;
    EXPECT_EQ(PlaceMosaic(terminal).columns, assumed_mosaic.columns);
  }
  // The largest real cells: the picture as large as a 4K screen is wide.
  const PixelPlacement largest =
      PlacePixels({80, 25, kLargestCellWidth, kLargestCellHeight}, false, 0, 0);
  EXPECT_EQ(largest.width, kLargestPictureWidth);
  EXPECT_EQ(largest.height, kLargestPictureHeight);
  // Centred in the area: 7680 pixels wide.
  EXPECT_EQ(largest.column * kLargestCellWidth + largest.offset_x, (7680 - 3840) / 2);
}

TEST(Layout, MosaicsUseTheWholeTerminal) {
  const MosaicPlacement small = PlaceMosaic({80, 25, 0, 0});
  EXPECT_EQ(small.rows, 25);
  // With cells taken as twice as high as wide, 25 rows at 4:3 need 66.7 columns, rounded to 67,
  // and (80 - 67) / 2 puts them at column 6. Likewise 60 rows give 160 columns at column 20.
  EXPECT_EQ(small.columns, 67);
  EXPECT_EQ(small.column, 6);
  const MosaicPlacement big = PlaceMosaic({200, 60, 0, 0});
  EXPECT_EQ(big.rows, 60);
  EXPECT_EQ(big.columns, 160);
  EXPECT_EQ(big.column, 20);
}

TEST(Mosaic, ShowsOnlyColoursThePictureHolds) {
  WriterOptions colors;
  MosaicWriter writer(colors);
  const RgbImage image = TestImage(320, 200);
  const std::string first = writer.Draw(image, PlaceMosaic({80, 25, 0, 0}));
  for (const MosaicWriter::Cell& cell : writer.cells()) {
    for (uint8_t c : {cell.fg, cell.bg}) EXPECT_TRUE(c == 0 || c == 11 || c == 13) << int(c);
  }
  // The same picture again: nothing to send.
  EXPECT_EQ(writer.Draw(image, PlaceMosaic({80, 25, 0, 0})), "");
  writer.Invalidate();
  // Equal bytes, not just equal cells: after Invalidate nothing of the earlier draws may show in
  // the output, such as a colour assumed to be still set.
  EXPECT_EQ(writer.Draw(image, PlaceMosaic({80, 25, 0, 0})), first);
}

// Whether point (x, y) of a cell's 8x8 grid is a block symbol's foreground.
bool BlockCovers(uint32_t glyph, int x, int y) {
  if (glyph == ' ') return false;
  if (glyph == 0x2580) return y < 4;
  // The lower blocks grow by an eighth: 0x2581 covers row 7 alone, 0x2584 rows 4 to 7, 0x2588 the
  // whole cell. The left blocks in the next line shrink instead, from seven columns at 0x2589 to
  // one at 0x258F.
  if (glyph >= 0x2581 && glyph <= 0x2588) return y >= 8 - static_cast<int>(glyph - 0x2580);
  if (glyph >= 0x2589 && glyph <= 0x258F) return x < static_cast<int>(0x2590 - glyph);
  if (glyph == 0x2590) return x >= 4;
  if (glyph == 0x2594) return y == 0;
  if (glyph == 0x2595) return x == 7;
  static constexpr int kQuadrants[] = {0b0010, 0b0001, 0b1000, 0b1011, 0b1001,
                                       0b1110, 0b1101, 0b0100, 0b0110, 0b0111};
  EXPECT_TRUE(glyph >= 0x2596 && glyph <= 0x259F) << std::hex << glyph;
  // Bits 3 to 0 of a table entry stand for upper left, upper right, lower left and lower right.
  // 0x2599 has 0b1011, so everything but the upper right is foreground.
  const int bit = y < 4 ? (x < 4 ? 3 : 2) : (x < 4 ? 1 : 0);
  return kQuadrants[glyph - 0x2596] >> bit & 1;
}

TEST(Mosaic, CellsASymbolCanShowAreShownExactly) {
  // Each cell of an 80x25 mosaic over a 640x200 picture is 8x8 pixels: a
  // random block shape in two of the four colours of mode 4's palette 1.
  const uint8_t four[] = {0, 11, 13, 15};
  std::vector<uint32_t> glyphs = {' ', 0x2580, 0x2584, 0x258C, 0x2590, 0x2594, 0x2595};
  for (uint32_t g = 0x2581; g <= 0x2587; ++g) glyphs.push_back(g);
  for (uint32_t g = 0x2589; g <= 0x258F; ++g) glyphs.push_back(g);
  for (uint32_t g = 0x2596; g <= 0x259F; ++g) glyphs.push_back(g);
  // Set by hand, since PlaceMosaic would give 67 columns; 80 columns over 640 pixels and 25 rows
  // over 200 make each cell exactly 8x8, so no source pixel is shared between cells.
  const MosaicPlacement place{0, 0, 80, 25};
  RgbImage image{640, 200, std::vector<Rgb>(640 * 200)};
  uint32_t seed = 7;
  // The fixed seed gives the same picture on every run. The high bits are used because the low
  // bits of such a generator repeat after a short period.
  const auto next = [&] { return (seed = seed * 1103515245 + 12345) >> 16; };
  std::vector<std::array<uint8_t, 64>> want(80 * 25);
  for (int cell = 0; cell < 80 * 25; ++cell) {
    const uint32_t glyph = glyphs[next() % glyphs.size()];
    // Both may come out the same colour, which makes a cell of one colour whatever its glyph.
    const uint8_t fg = four[next() % 4], bg = four[next() % 4];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const uint8_t c = BlockCovers(glyph, x, y) ? fg : bg;
        want[static_cast<std::size_t>(cell)][static_cast<std::size_t>(y * 8 + x)] = c;
        image.At(cell % 80 * 8 + x, cell / 80 * 8 + y) = kCgaColors[c];
      }
    }
  }
  MosaicWriter writer(WriterOptions{});
  writer.Draw(image, place);
  int wrong = 0;
  for (int cell = 0; cell < 80 * 25; ++cell) {
    const MosaicWriter::Cell& got = writer.cells()[static_cast<std::size_t>(cell)];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // The shown pixels are compared rather than the glyphs, because a cell can be drawn in two
        // ways: the upper half in one colour is the lower half with the colours exchanged.
        const uint8_t shown = BlockCovers(got.glyph, x, y) ? got.fg : got.bg;
        wrong += shown != want[static_cast<std::size_t>(cell)][static_cast<std::size_t>(y * 8 + x)];
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Mosaic, OnlyTheCellsWhosePixelsChangedAreSent) {
  MosaicWriter writer(WriterOptions{});
  RgbImage image = TestImage(320, 200);
  const MosaicPlacement place = PlaceMosaic({80, 25, 0, 0});
  writer.Draw(image, place);
  // A copy, since the next Draw changes the writer's cells and the two states are compared below.
  const std::vector<MosaicWriter::Cell> before = writer.cells();
  // A cell's worth of the picture turned white: the cells it touches change
  // (it may straddle four), and they alone are sent, each its own move.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) image.At(x + 100, 100 + y) = kCgaColors[15];
  const std::string change = writer.Draw(image, place);
  std::size_t changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += !(before[i] == writer.cells()[i]);
  EXPECT_GE(changed, 1u);
  // A cell spans about 4.8x8 source pixels, so x 100 to 103 touches columns 20 and 21, and y 100
  // to 107 touches rows 12 and 13: four cells at most.
  EXPECT_LE(changed, 4u);
  std::size_t moves = 0;
  // Each control sequence is followed past its digits and semicolons to its final byte; 'H', as in
  // ESC [ 12;34H, is a cursor move, while colour changes end in another letter.
  for (std::size_t at = change.find("\x1b["); at != std::string::npos;
       at = change.find("\x1b[", at + 1))
    moves += change[change.find_first_not_of("0123456789;", at + 2)] == 'H';
  EXPECT_GE(moves, 1u);
  EXPECT_LE(moves, changed);
  EXPECT_LE(change.size(), changed * 40) << testing::PrintToString(change);
}

TEST(Mosaic, OneColourIsSpacesAndNoUtf8IsAscii) {
  RgbImage black{320, 200, std::vector<Rgb>(320 * 200, kCgaColors[0])};
  MosaicWriter writer(WriterOptions{});
  writer.Draw(black, PlaceMosaic({80, 25, 0, 0}));
  for (const MosaicWriter::Cell& cell : writer.cells()) {
    // The foreground is not checked, since a space shows none of it.
    EXPECT_EQ(cell.glyph, uint32_t{' '});
    EXPECT_EQ(cell.bg, 0);
  }
  WriterOptions ascii;
  ascii.utf8 = false;
  MosaicWriter plain(ascii);
  const std::string out = plain.Draw(TestImage(320, 200), PlaceMosaic({80, 25, 0, 0}));
  // Where char is signed, a byte of 0x80 or more is negative and would pass the comparison without
  // the cast.
  for (char c : out) EXPECT_LT(static_cast<uint8_t>(c), 0x80);
}

}  // namespace
}  // namespace pc
