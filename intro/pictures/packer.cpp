/*
 * Packs greedily in one pass: 300 equal bytes become a 255 pair and a 45 pair, since a count must
 * fit one byte.
 */
#include "intro/pictures/packer.h"

namespace lm::art {

std::vector<uint8_t> PackPicture(const std::array<uint8_t, pc::kCgaImageBytes>& picture) {
  std::vector<uint8_t> pairs;
  for (std::size_t i = 0; i < picture.size();) {
    std::size_t run = 1;
    while (i + run < picture.size() && run < 255 && picture[i + run] == picture[i]) ++run;
    pairs.push_back(static_cast<uint8_t>(run));
    pairs.push_back(picture[i]);
    i += run;
  }
  return pairs;
}

}  // namespace lm::art
