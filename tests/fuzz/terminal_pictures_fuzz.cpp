// Terminal answers, as hostile as they come, through to the bytes of a
// picture: whatever sizes the answers claim, the picture stays inside the
// 80x25 area and within what a real screen shows, a frame's bytes stay
// bounded, the same picture a second time costs nothing, and sixel frames
// that send only what changed, read back and drawn over each other, show
// each picture exactly.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/cga_palette.h"
#include "platform/terminal/picture_layout.h"
#include "platform/terminal/picture_writer.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_query.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/platform/terminal/picture_readers.h"

namespace {

// A mode 4 picture: a few stripes in the CGA's second palette.
const pc::RgbImage& CgaPicture() {
  static const pc::RgbImage image = [] {
    pc::RgbImage picture{320, 200, {}};
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const int stripe = (x / 16 + y / 25) % 4;
        picture.pixels.push_back(pc::kCgaColors[stripe == 0 ? 0 : 10 + stripe]);
      }
    }
    return picture;
  }();
  return image;
}

// A rectangle of the picture in one colour, placed by the input's bytes.
pc::RgbImage Changed(const pc::RgbImage& picture, const uint8_t* data, std::size_t size, int n) {
  pc::RgbImage out = picture;
  const auto byte = [&](std::size_t i) {
    return data[(i + static_cast<std::size_t>(n) * 5) % size];
  };
  const int x0 = byte(0) * 320 / 256, y0 = byte(1) * 200 / 256;
  const int w = 1 + byte(2) % 320, h = 1 + byte(3) % 200;
  for (int y = y0; y < std::min(200, y0 + h); ++y) {
    for (int x = x0; x < std::min(320, x0 + w); ++x) out.At(x, y) = pc::kCgaColors[byte(4) % 16];
  }
  return out;
}

// Whether the screen shows `picture` at `place`, as a terminal keeping each
// image's registers and as one sharing them.
bool Shows(const picture_readers::SixelScreen& screen, const pc::RgbImage& picture,
           const pc::PixelPlacement& place, int cw, int ch) {
  for (int y = 0; y < place.height; ++y) {
    for (int x = 0; x < place.width; ++x) {
      const auto want = picture_readers::ToPercent(picture.pixels[static_cast<std::size_t>(
          (y * 200 / place.height) * 320 + x * 320 / place.width)]);
      const int sx = place.column * cw + place.offset_x + x;
      const int sy = place.row * ch + place.offset_y + y;
      if (screen.OwnAt(sx, sy) != want || screen.SharedAt(sx, sy) != want) return false;
    }
  }
  return true;
}

// Far more than any frame at the largest picture needs.
constexpr std::size_t kMostFrameBytes = 64u << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // The user's choice of pictures, the terminal's size, the window's cells.
  const auto graphics = static_cast<pc::GraphicsMode>(data[0] % 4);
  const int columns = 80 + data[1] % 200;
  const int rows = 25 + data[2] % 60;
  const std::string_view answers(reinterpret_cast<const char*>(data + 3), size - 3);

  pc::ReplyParser parser;
  std::string typed;
  parser.Feed(answers, &typed);
  parser.Finish(&typed);
  pc::TerminalEnvironment env;
  env.term = "xterm-256color";
  env.terminfo_colors = 256;
  const pc::TerminalCapabilities caps =
      pc::DecideCapabilities(parser.replies(), env, graphics, pc::ColorMode::kAuto);
  FUZZ_CHECK((caps.cell_width == 0 && caps.cell_height == 0) ||
             pc::PlausibleCell(caps.cell_width, caps.cell_height));

  if (caps.pictures != pc::PictureKind::kMosaic) {
    const bool sixel = caps.pictures == pc::PictureKind::kSixel;
    const pc::TerminalGeometry terminal{columns, rows, caps.cell_width, caps.cell_height};
    const pc::PixelPlacement place =
        pc::PlacePixels(terminal, sixel, caps.sixel_max_width, caps.sixel_max_height);
    const int cw = caps.cell_width > 0 ? caps.cell_width : pc::kAssumedCellWidth;
    const int ch = caps.cell_height > 0 ? caps.cell_height : pc::kAssumedCellHeight;
    FUZZ_CHECK(place.width >= 0 && place.height >= 0);
    FUZZ_CHECK(place.width <= pc::kLargestPictureWidth);
    FUZZ_CHECK(place.height <= pc::kLargestPictureHeight);
    const int first_column = (columns - 80) / 2, first_row = (rows - 25) / 2;
    FUZZ_CHECK(place.column >= first_column && place.row >= first_row);
    FUZZ_CHECK(place.column * cw + place.offset_x + place.width <= (first_column + 80) * cw);
    FUZZ_CHECK(place.row * ch + place.offset_y + place.height <= (first_row + 25) * ch);
  }

  pc::WriterOptions colors;
  colors.depth = caps.depth;
  colors.cga_colors = caps.cga_colors;
  pc::PictureWriter writer(caps, colors);
  const std::string frame = writer.Draw(CgaPicture(), columns, rows);
  FUZZ_CHECK(!frame.empty());
  FUZZ_CHECK(frame.size() <= kMostFrameBytes);
  FUZZ_CHECK(writer.Draw(CgaPicture(), columns, rows).empty());

  // Sixel frames drawn over each other, where the screen is small enough to
  // read back quickly.
  if (caps.pictures == pc::PictureKind::kSixel) {
    const int cw = caps.cell_width > 0 ? caps.cell_width : pc::kAssumedCellWidth;
    const int ch = caps.cell_height > 0 ? caps.cell_height : pc::kAssumedCellHeight;
    if (static_cast<int64_t>(columns) * cw * rows * ch > (8 << 20)) return 0;
    const pc::PixelPlacement place =
        pc::PlacePixels({columns, rows, caps.cell_width, caps.cell_height}, true,
                        caps.sixel_max_width, caps.sixel_max_height);
    picture_readers::SixelScreen screen(columns, rows, cw, ch);
    FUZZ_CHECK(screen.Feed(frame));
    pc::RgbImage picture = CgaPicture();
    for (int n = 0; n < 3; ++n) {
      picture = Changed(picture, data, size, n);
      FUZZ_CHECK(screen.Feed(writer.Draw(picture, columns, rows)));
      FUZZ_CHECK(Shows(screen, picture, place, cw, ch));
    }
  }
  return 0;
}
