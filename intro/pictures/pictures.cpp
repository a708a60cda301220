#include "intro/pictures/pictures.h"

namespace lm::art {
namespace {

constexpr const char* kFont8Path = "/usr/share/consolefonts/Uni2-VGA8.psf.gz";
constexpr const char* kFont8FillPath = "/usr/share/consolefonts/FullGreek-VGA8.psf.gz";

}  // namespace

std::optional<Fonts> LoadFonts(std::string* error) {
  auto small = VgaFont::Load({kFont8Path, kFont8FillPath}, error);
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
