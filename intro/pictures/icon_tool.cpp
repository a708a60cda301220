// Draws the program's icon from its own picture of the computer showing a
// heart: the monitor, cut out and scaled at the monitor's 4:3 pixel shape.
// Writes the desktop's icon as a PNG and, for the window, the same icon
// smaller as a C++ source; or the icon alone at a size of its own (the web
// page's home-screen icons).
//
//   icon_tool ICON.png WINDOW_ICON.cpp
//   icon_tool --png SIZE ICON.png
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "intro/pictures/pictures.h"
#include "platform/pc/cga_palette.h"
#include "platform/video/png_writer.h"

namespace {

// The monitor in the 320x200 picture, stand included: 120 pixels wide and
// 100 high, square on a 4:3 screen.
constexpr int kLeft = 100, kTop = 46, kWidth = 120, kHeight = 100;

pc::RgbImage Icon(const lm::art::Canvas& computer, int size) {
  const auto palette = pc::FourColorPalette(0x30, false);  // mode 4, palette 1, high intensity
  pc::RgbImage icon{size, size, std::vector<pc::Rgb>(static_cast<std::size_t>(size * size))};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint8_t c = computer.Get(kLeft + x * kWidth / size, kTop + y * kHeight / size);
      icon.At(x, y) = pc::kCgaColors[palette[c]];
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  const bool png_only = argc == 4 && std::string(argv[1]) == "--png";
  if (argc < 3 || (std::string(argv[1]) == "--png" && !png_only)) {
    std::fprintf(stderr, "usage: %s ICON.png WINDOW_ICON.cpp | --png SIZE ICON.png\n", argv[0]);
    return 2;
  }
  std::string error;
  const lm::art::Canvas computer = lm::art::DrawComputer(lm::art::BuiltInFonts());
  if (png_only) {
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "icon_tool: a size from 16 to 1024, not %s\n", argv[2]);
      return 2;
    }
    if (!pc::WritePng(argv[3], Icon(computer, size), &error)) {
      std::fprintf(stderr, "icon_tool: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (!pc::WritePng(argv[1], Icon(computer, 256), &error)) {
    std::fprintf(stderr, "icon_tool: %s\n", error.c_str());
    return 1;
  }
  const pc::RgbImage small = Icon(computer, 64);
  std::string source =
      "// Made by intro/pictures/icon_tool from the picture of the computer. Do not edit.\n"
      "#include \"platform/window/window_icon.h\"\n\nnamespace pc {\n\n"
      "const std::array<uint32_t, kWindowIconSize * kWindowIconSize> kWindowIcon = {";
  for (std::size_t i = 0; i < small.pixels.size(); ++i) {
    const pc::Rgb p = small.pixels[i];
    char word[16];
    std::snprintf(word, sizeof word, "0x%02X%02X%02Xu,", p.r, p.g, p.b);
    source += (i % 8 == 0 ? "\n    " : " ") + std::string(word);
  }
  source += "\n};\n\n}  // namespace pc\n";
  std::ofstream(argv[2]) << source;
  return 0;
}
