// Previews of the picture show as mosaics at 80x25, for choosing the symbol
// set and colour extraction that keep the pictures' small lettering most
// legible: each picture drawn with halves, quadrant blocks and sextants
// side by side in one PNG, the cells drawn from the symbols' own shapes
// (the words found in the picture in the VGA font, as a terminal writes them).
//
//   mosaic_previews DIR    writes DIR/mosaic-compare-1.png to -3.png
#include <cstdio>
#include <memory>
#include <string>

#include "intro/pictures/pictures.h"
#include "platform/pc/bios/bios_video.h"
#include "platform/pc/internal/machine.h"
#include "platform/pc/vga_font.h"
#include "platform/terminal/mosaic_writer.h"
#include "platform/video/png_writer.h"
#include "platform/video/screen_reader.h"
#include "platform/video/screen_render.h"

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

class NoDisplay : public pc::Display {
 public:
  void Turn(pc::Machine&, const pc::TurnInfo&) override {}
  void End(pc::Machine&, int) override {}
  void WriteStdout(std::string_view) override {}
};

// Whether pixel (x, y) of an 8x16 cell is the symbol's foreground.
bool Covers(uint32_t glyph, int x, int y) {
  const int eighth_down = y * 8 / kCellHeight, eighth_across = x;
  if (glyph == 0x2580) return y < kCellHeight / 2;
  if (glyph >= 0x2581 && glyph <= 0x2588)
    return 8 - eighth_down <= static_cast<int>(glyph - 0x2580);
  if (glyph >= 0x2589 && glyph <= 0x258F) return eighth_across < static_cast<int>(0x2590 - glyph);
  if (glyph == 0x2590) return x >= kCellWidth / 2;
  if (glyph == 0x2594) return eighth_down == 0;
  if (glyph == 0x2595) return eighth_across == 7;
  const bool left = x < kCellWidth / 2, top = y < kCellHeight / 2;
  // Quadrants: bits top-left, top-right, bottom-left, bottom-right.
  static constexpr int kQuadrants[] = {0b0010, 0b0001, 0b1000, 0b1011, 0b1001,
                                       0b1110, 0b1101, 0b0100, 0b0110, 0b0111};
  if (glyph >= 0x2596 && glyph <= 0x259F) {
    const int bits = kQuadrants[glyph - 0x2596];
    const int bit = top ? (left ? 3 : 2) : (left ? 1 : 0);
    return bits >> bit & 1;
  }
  if (glyph >= 0x1FB00 && glyph <= 0x1FB3B) {
    // Sextants count the 2x3 patterns, skipping the two halves.
    int pattern = static_cast<int>(glyph - 0x1FB00) + 1;
    if (pattern >= 21) ++pattern;
    if (pattern >= 42) ++pattern;
    const int bit = (y * 3 / kCellHeight) * 2 + (left ? 0 : 1);
    return pattern >> bit & 1;
  }
  if (glyph > ' ' && glyph < 0x7F) {  // a picture's word, as a terminal's 8x16 font draws it
    return pc::VgaFont::Vga16().Glyph(static_cast<uint8_t>(glyph))[y] >> (7 - x) & 1;
  }
  return false;  // a space
}

void DrawMosaic(const pc::MosaicWriter& writer, const pc::MosaicPlacement& place, pc::RgbImage& out,
                int origin_x) {
  for (int row = 0; row < place.rows; ++row) {
    for (int col = 0; col < place.columns; ++col) {
      const auto& cell = writer.cells()[static_cast<std::size_t>(row * place.columns + col)];
      for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
          out.At(origin_x + (place.column + col) * kCellWidth + x,
                 (place.row + row) * kCellHeight + y) =
              pc::kCgaColors[Covers(cell.glyph, x, y) ? cell.fg : cell.bg];
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  std::string error;
  const lm::art::Fonts fonts = lm::art::BuiltInFonts();
  pc::Settings settings;
  settings.display = pc::DisplayKind::kHeadless;
  pc::Machine machine(settings, std::make_unique<NoDisplay>());
  pc::bios::SetVideoMode(4);
  const pc::MosaicSymbols sets[] = {pc::MosaicSymbols::kHalves, pc::MosaicSymbols::kBlocks,
                                    pc::MosaicSymbols::kSextants};
  const pc::MosaicPlacement place = pc::PlaceMosaic({80, 25, kCellWidth, kCellHeight});
  for (int k = 1; k <= 3; ++k) {
    const auto picture = lm::art::DrawPicture(k, fonts);
    auto video = machine.memory().Bytes(pc::kColorSegment, 0, picture.size());
    std::copy(picture.begin(), picture.end(), video.begin());
    pc::RgbImage image;
    pc::RenderPicture(pc::ReadActiveScreen(machine.memory()), image);
    // Columns: halves, blocks, sextants.
    const int panel_width = 80 * kCellWidth, panel_height = 25 * kCellHeight;
    pc::RgbImage sheet{3 * panel_width, panel_height, {}};
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width * sheet.height), pc::Rgb{0, 0, 0});
    for (int s = 0; s < 3; ++s) {
      pc::MosaicWriter writer(pc::WriterOptions{}, sets[s]);
      writer.Draw(image, place);
      DrawMosaic(writer, place, sheet, s * panel_width);
    }
    const std::string path = std::string(argv[1]) + "/mosaic-compare-" + std::to_string(k) + ".png";
    if (!pc::WritePng(path, sheet, &error)) {
      std::fprintf(stderr, "mosaic_previews: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
