// The four pictures of the intro, drawn in code: the drawing is the source.
// Pictures 1 to 3 are 320x200 in mode 4's colours (0 black, 1 light cyan,
// 2 light magenta, 3 white); picture 4 is 640x200 in mode 6 (1 lit).
#pragma once

#include <array>
#include <cstdint>

#include "intro/pictures/canvas.h"
#include "platform/pc/vga_font.h"

namespace lm::art {

struct Fonts {
  VgaFont small;  // 8x8
  VgaFont large;  // 8x16
};
// The fonts built into the program.
Fonts BuiltInFonts();

Canvas DrawTitleCard(const Fonts& fonts);
Canvas DrawComputer(const Fonts& fonts);
Canvas DrawDedication(const Fonts& fonts);
Canvas DrawBirthday(const Fonts& fonts);

// Picture k (1 to 4) in CGA memory.
std::array<uint8_t, pc::kCgaImageBytes> DrawPicture(int k, const Fonts& fonts);

}  // namespace lm::art
