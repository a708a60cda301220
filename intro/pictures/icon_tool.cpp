// Draws the program's icon from its own picture of the computer showing a
// heart, cut out of its background, at each size a desktop looks for, into a
// hicolor icon tree, and writes the window's icon, the same drawing on
// black, as a C++ source.
//
//   icon_tool HICOLOR_DIR WINDOW_ICON.cpp
//
// writes HICOLOR_DIR/NxN/apps/lovemeter.png for every size N.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "intro/pictures/icon_art.h"
#include "platform/pc/cga_palette.h"
#include "platform/video/png_writer.h"

namespace {

constexpr std::array<int, 6> kSizes = {16, 32, 48, 64, 128, 256};
// kWindowIconSize of platform/window/window_icon.h, which the source written
// here defines.
constexpr int kWindowIconSize = 64;

// The icon's colours; its clear pixels black, as the window's icon has no
// transparency.
pc::RgbImage ToRgb(const lm::art::Canvas& icon) {
  const auto palette = pc::FourColorPalette(0x30, false);  // mode 4, palette 1, high intensity
  pc::RgbImage image{icon.width(), icon.height(),
                     std::vector<pc::Rgb>(static_cast<std::size_t>(icon.width() * icon.height()))};
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      const uint8_t c = icon.Get(x, y);
      image.At(x, y) = pc::kCgaColors[c == lm::art::kClear ? 0 : palette[c]];
    }
  }
  return image;
}

std::vector<uint8_t> Opacity(const lm::art::Canvas& icon) {
  std::vector<uint8_t> opacity;
  opacity.reserve(static_cast<std::size_t>(icon.width() * icon.height()));
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      opacity.push_back(icon.Get(x, y) == lm::art::kClear ? 0 : 255);
    }
  }
  return opacity;
}

std::string WindowIconSource(const pc::RgbImage& icon) {
  std::string source =
      "// Made by intro/pictures/icon_tool from the picture of the computer. Do not edit.\n"
      "#include \"platform/window/window_icon.h\"\n\nnamespace pc {\n\n"
      "const std::array<uint32_t, kWindowIconSize * kWindowIconSize> kWindowIcon = {";
  for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
    const pc::Rgb p = icon.pixels[i];
    char word[16];
    std::snprintf(word, sizeof word, "0x%02X%02X%02Xu,", p.r, p.g, p.b);
    source += (i % 8 == 0 ? "\n    " : " ") + std::string(word);
  }
  source += "\n};\n\n}  // namespace pc\n";
  return source;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s HICOLOR_DIR WINDOW_ICON.cpp\n", argv[0]);
    return 2;
  }
  const lm::art::Fonts fonts = lm::art::BuiltInFonts();
  for (const int size : kSizes) {
    const std::filesystem::path dir = std::filesystem::path(argv[1]) /
                                      (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code failed;
    std::filesystem::create_directories(dir, failed);
    std::string error;
    if (failed) {
      error = "cannot make " + dir.string() + ": " + failed.message();
    } else {
      const lm::art::Canvas icon = lm::art::DrawIcon(size, fonts);
      if (pc::WritePng((dir / "lovemeter.png").string(), ToRgb(icon), Opacity(icon), &error))
        continue;
    }
    std::fprintf(stderr, "icon_tool: %s\n", error.c_str());
    return 1;
  }
  std::ofstream out(argv[2]);
  out << WindowIconSource(ToRgb(lm::art::DrawIcon(kWindowIconSize, fonts)));
  if (!out.flush()) {
    std::fprintf(stderr, "icon_tool: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
