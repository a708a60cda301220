// Draws the four intro pictures, packs them, and writes the C++ source that
// holds the packed pairs; with a second argument, also PNG previews there.
//
//   picture_tool OUTPUT.cpp [PREVIEW_DIR]
#include <cstdio>
#include <fstream>
#include <string>

#include "intro/pictures/packer.h"
#include "intro/pictures/pictures.h"
#include "platform/pc/cga_palette.h"
#include "platform/video/png_writer.h"

namespace {

// Previews as the monitor shows them: 640x400, mode 4 on palette 1 at high
// intensity, mode 6 in the intro's blue.
pc::RgbImage Preview(const lm::art::Canvas& canvas) {
  pc::RgbImage image{640, 400, std::vector<pc::Rgb>(640 * 400)};
  const auto four = pc::FourColorPalette(0x30, false);
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const uint8_t c = canvas.width() == 320 ? canvas.Get(x / 2, y / 2) : canvas.Get(x, y / 2);
      image.At(x, y) = pc::kCgaColors[canvas.width() == 320 ? four[c] : (c ? 1 : 0)];
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp [PREVIEW_DIR]\n", argv[0]);
    return 2;
  }
  const lm::art::Fonts fonts = lm::art::BuiltInFonts();
  std::string source =
      "// Made by intro/pictures/picture_tool from the drawings beside it. Do not edit.\n"
      "#include \"intro/packed_pictures.h\"\n\nnamespace lm {\nnamespace {\n";
  for (int k = 1; k <= 4; ++k) {
    const auto pairs = lm::art::PackPicture(lm::art::DrawPicture(k, fonts));
    source += "constexpr uint8_t kPicture" + std::to_string(k) + "[" +
              std::to_string(pairs.size()) + "] = {";
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      source += (i % 24 == 0 ? "\n    " : " ") + std::to_string(pairs[i]) + ",";
    }
    source += "\n};\n";
    std::printf("picture %d: %zu pairs, %zu bytes packed\n", k, pairs.size() / 2, pairs.size());
  }
  source +=
      "}  // namespace\n\nconst std::array<std::span<const uint8_t>, 4> kPackedPictures = {\n"
      "    kPicture1, kPicture2, kPicture3, kPicture4};\n\n}  // namespace lm\n";
  std::ofstream(argv[1]) << source;

  if (argc > 2) {
    const lm::art::Canvas drawings[] = {lm::art::DrawTitleCard(fonts), lm::art::DrawComputer(fonts),
                                        lm::art::DrawDedication(fonts),
                                        lm::art::DrawBirthday(fonts)};
    for (int k = 1; k <= 4; ++k) {
      const std::string path =
          std::string(argv[2]) + "/intro-picture-" + std::to_string(k) + ".png";
      std::string error;
      if (!pc::WritePng(path, Preview(drawings[k - 1]), &error)) {
        std::fprintf(stderr, "picture_tool: %s\n", error.c_str());
        return 1;
      }
    }
  }
  return 0;
}
