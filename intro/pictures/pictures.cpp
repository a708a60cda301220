#include "intro/pictures/pictures.h"

namespace lm::art {
std::optional<Fonts> LoadFonts(std::string* error) {
  auto small = VgaFont::Load8(error);
  auto large = VgaFont::Load16(error);
  if (!small || !large) return std::nullopt;
  return Fonts{std::move(*small), std::move(*large)};
}

std::array<uint8_t, 16384> DrawPicture(int k, const Fonts& fonts) {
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
