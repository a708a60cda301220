// The packed pictures, made at build time by the picture tool from the
// drawings in intro/pictures/ (see intro/pictures/README.md).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace lm {

extern const std::array<std::span<const uint8_t>, 4> kPackedPictures;

}  // namespace lm
