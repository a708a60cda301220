// Packs a CGA picture into (count, value) pairs, runs of up to 255 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc/cga_layout.h"

namespace lm::art {

std::vector<uint8_t> PackPicture(const std::array<uint8_t, pc::kCgaImageBytes>& picture);

}  // namespace lm::art
