// The picture encoders read back: a sixel decoder and zlib's inflate give
// the pixels the encoders were handed; the layouts fit their areas.
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/terminal/indexed_picture.h"
#include "platform/terminal/kitty_encoder.h"
#include "platform/terminal/mosaic_writer.h"
#include "platform/terminal/picture_layout.h"
#include "platform/terminal/sixel_encoder.h"

namespace pc {
namespace {

// A CGA-like picture: stripes and a dither in three colours.
RgbImage TestImage(int w, int h) {
  RgbImage image{w, h, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // For 320x200 the top 66 rows (200 / 3) are one colour, so an encoder meets long runs and
      // equal rows; below them neighbouring pixels differ both across and down.
      const Rgb& c = y < h / 3 ? kCgaColors[11] : (x + y) % 2 ? kCgaColors[13] : kCgaColors[0];
      image.pixels.push_back(c);
    }
  }
  return image;
}

// Enough of a sixel decoder for the encoder's own output.
IndexedPicture DecodeSixel(const std::string& s, int* registers) {
  IndexedPicture out;
  // The raster attributes after the quote give the size. The loop below passes over their digits
  // and semicolons again, but these sort below '?' and match no branch.
  std::size_t i = s.find('"');
  int pan = 0, pad = 0;
  std::sscanf(s.c_str() + i, "\"%d;%d;%d;%d", &pan, &pad, &out.width, &out.height);
  // 255 stands for a pixel not painted yet. A three-colour picture has no such index, so a gap
  // left by the encoder fails the comparison.
  out.pixels.assign(static_cast<std::size_t>(out.width * out.height), 255);
  int color = 0, x = 0, band = 0;
  *registers = 0;
  while (++i < s.size() && s[i] != '\x1b') {
    const char c = s[i];
    if (c == '#') {
      int n = 0, used = 0, kind = 0;
      std::sscanf(s.c_str() + i + 1, "%d%n", &n, &used);
      // i stops on the last digit, not past it: the loop's own ++i takes the next step, and s[i +
      // 1] is what follows the number.
      i += static_cast<std::size_t>(used);
      color = n;
      if (s[i + 1] == ';') {  // a definition: #n;2;r;g;b
        int r = 0, g = 0, b = 0;
        std::sscanf(s.c_str() + i + 1, ";%d;%d;%d;%d%n", &kind, &r, &g, &b, &used);
        i += static_cast<std::size_t>(used);
        ++*registers;
      }
    } else if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      band += 6;
    } else if (c == '!' || (c >= '?' && c <= '~')) {
      int count = 1, used = 0;
      if (c == '!') {
        std::sscanf(s.c_str() + i + 1, "%d%n", &count, &used);
        // For "!12~" used is 2, so i moves 3 on to the '~', which is then drawn 12 times.
        i += static_cast<std::size_t>(used) + 1;
      }
      const int bits = s[i] - '?';
      for (int k = 0; k < count; ++k, ++x) {
        for (int dy = 0; dy < 6; ++dy) {
          // Bit 0 is the top pixel. A clear bit leaves its pixel alone, as another colour may have
          // painted it in an earlier pass over the band. With 485 rows the 81st band has only 5,
          // so its sixth bit has no pixel.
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
  // The 3 and 5 are added to 640x480, hence 643x485 below. Without that frame the pixel at 0,0
  // would be cyan, like the picture's top rows.
  const IndexedPicture scaled = ScalePicture(picture, 640, 480, 3, 5);
  int registers = 0;
  const std::string sixel = EncodeSixel(scaled);
  const IndexedPicture back = DecodeSixel(sixel, &registers);
  EXPECT_EQ(registers, 3);
  EXPECT_EQ(back.width, 643);
  EXPECT_EQ(back.height, 485);
  EXPECT_EQ(back.pixels, scaled.pixels);
  EXPECT_EQ(back.At(0, 0), 0) << "the frame is black";
  // Runs are coded: far less than a byte for each of the 6-pixel columns.
  EXPECT_LT(sixel.size(), 643u * 485 / 6 * 3 / 2);
}

TEST(KittyPng, InflatesToTheIndexedPixels) {
  const IndexedPicture picture = ScalePicture(IndexColors(TestImage(320, 200)), 640, 480, 0, 0);
  const std::string png = EncodePng(picture);
  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Byte 24 is the header's bit depth: it follows 8 bytes of signature, 4 of length, 4 of type and
  // 4 each for width and height.
  EXPECT_EQ(png[24], 2) << "two bits a pixel for three colours";
  const std::size_t idat = png.find("IDAT");
  const uint32_t length =
      static_cast<uint8_t>(png[idat - 4]) << 24 | static_cast<uint8_t>(png[idat - 3]) << 16 |
      static_cast<uint8_t>(png[idat - 2]) << 8 | static_cast<uint8_t>(png[idat - 1]);
  std::string raw(480 * 161, '\0');
  uLongf size = raw.size();
  // size goes in as the room in raw and comes out as the bytes inflated: 480 rows of one filter
  // byte and 640 / 4 = 160 pixel bytes.
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                       reinterpret_cast<const Bytef*>(png.data() + idat + 4), length),
            Z_OK);
  ASSERT_EQ(size, 480u * 161);
  // Undo the filters (None, or Up for a row like the one above).
  std::string previous(160, '\0');
  for (int y = 0; y < 480; ++y) {
    const char* row = raw.data() + y * 161;
    std::string line(row + 1, 160);
    if (row[0] == 2) {
      // Up adds the row above byte by byte, modulo 256, so previous has to hold the unfiltered
      // row; it starts as zeros for the first one.
      for (int i = 0; i < 160; ++i) line[i] = static_cast<char>(line[i] + previous[i]);
    }
    for (int x = 0; x < 640; ++x) {
      // The leftmost pixel sits in the top bits: x = 5 is in byte 1, shifted right by 4.
      ASSERT_EQ((static_cast<uint8_t>(line[x / 4]) >> (6 - 2 * (x % 4))) & 3, picture.At(x, y))
          << x << "," << y;
    }
    previous = line;
  }
  EXPECT_LT(png.size(), 20'000u);
  const std::string sent = KittyTransmitAndPlace(png, 7, 3, 4);
  EXPECT_TRUE(sent.starts_with("\x1b_Ga=T,f=100,i=7,p=1,q=2,C=1,X=3,Y=4,m="));
}

// With 10x20 cells the 80x25 area is 800x500. Keeping the last row free leaves 24 * 20 = 480
// lines, so 640 wide at 4:3, and the 80 pixels left over on each side are 8 columns. In the 100x40
// terminal the area itself starts at column 10 and row 7, which gives column 10 + 6 = 16.
TEST(Layout, PixelPicturesFillTheTextAreaAt43) {
  struct Case {
    TerminalGeometry terminal;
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
    // The sum is doubled to stay in whole numbers; the 1 allows for a leftover width that is odd.
    EXPECT_LE(std::abs(2 * left + p.width - 80 * cw), 1);
    EXPECT_LE(p.row * ch + p.offset_y + p.height, (first_row + 25) * ch);
  }
  // The largest image the terminal takes bounds it.
  const PixelPlacement capped = PlacePixels({80, 25, 10, 20}, true, 480, 312);
  // The height binds here: 312 lines allow 416 columns at 4:3, which is within the 480 permitted.
  EXPECT_EQ(capped.width, 416);
  EXPECT_EQ(capped.height, 312);
}

// A size out of range must give the same layout as no size at all. One bad dimension is enough to
// reject the pair, as 97x20, 10x173 and 0x16 show.
TEST(Layout, CellSizesNoScreenHasAreNotBelieved) {
  const PixelPlacement assumed = PlacePixels({80, 25, 0, 0}, false, 0, 0);
  const MosaicPlacement assumed_mosaic = PlaceMosaic({80, 25, 0, 0});
  struct Case {
    int cell_width, cell_height;
  } hostile[] = {
      {30000, 30000}, {40000000, 40000000}, {1000, 1000}, {97, 20}, {10, 173}, {-8, 16}, {8, -16},
      {0, 16}};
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

// Unlike pixel pictures, a mosaic may outgrow the 80x25 area. With 8x16 cells assumed, 25 rows are
// 400 lines, so 533 pixels wide at 4:3, or 67 columns, starting at (80 - 67) / 2 = 6.
TEST(Layout, MosaicsUseTheWholeTerminal) {
  const MosaicPlacement small = PlaceMosaic({80, 25, 0, 0});
  EXPECT_EQ(small.rows, 25);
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
  // The writer remembers what it last drew and sends only changes; after this call the next Draw
  // has to send everything again.
  writer.Invalidate();
  EXPECT_EQ(writer.Draw(image, PlaceMosaic({80, 25, 0, 0})), first);
}

TEST(Mosaic, OneColourIsSpacesAndNoUtf8IsAscii) {
  RgbImage black{320, 200, std::vector<Rgb>(320 * 200, kCgaColors[0])};
  MosaicWriter writer(WriterOptions{});
  writer.Draw(black, PlaceMosaic({80, 25, 0, 0}));
  for (const MosaicWriter::Cell& cell : writer.cells()) {
    EXPECT_EQ(cell.glyph, uint32_t{' '});
    EXPECT_EQ(cell.bg, 0);
  }
  WriterOptions ascii;
  ascii.utf8 = false;
  MosaicWriter plain(ascii);
  const std::string out = plain.Draw(TestImage(320, 200), PlaceMosaic({80, 25, 0, 0}));
  // The cast matters where char is signed: a UTF-8 byte would be negative there and pass as less
  // than 0x80.
  for (char c : out) EXPECT_LT(static_cast<uint8_t>(c), 0x80);
}

}  // namespace
}  // namespace pc
