// The packed pictures, made at build time by the picture tool from the
// drawings in intro/pictures/ (canvas.h is the paint box, pictures.h the
// four drawings, picture_tool.cpp writes this table).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace lm {

extern const std::array<std::span<const uint8_t>, 4> kPackedPictures;

}  // namespace lm
