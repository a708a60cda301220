/*
 * Turns a picture number into a drawing and that canvas into CGA memory; a number other than 1 to
 * 3 gives the birthday picture.
 */
#include "intro/pictures/pictures.h"

namespace lm::art {
Fonts BuiltInFonts() {
  return Fonts{VgaFont::Vga8(), VgaFont::Vga16()};
}

std::array<uint8_t, pc::kCgaImageBytes> DrawPicture(int k, const Fonts& fonts) {
  switch (k) {
    case 1:
      return ToCgaMemory(DrawTitleCard(fonts));
    case 2:
      return ToCgaMemory(DrawComputer(fonts));
    case 3:
      return ToCgaMemory(DrawDedication(fonts));
    default:
      return ToCgaMemory(DrawBirthday(fonts));
  }
}

}  // namespace lm::art
