// The window's icon, drawn at build time from the program's own picture of
// the computer showing a heart (intro/pictures/icon_tool).
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int kWindowIconSize = 64;
// Rows from the top, each pixel 0x00RRGGBB.
extern const std::array<uint32_t, kWindowIconSize * kWindowIconSize> kWindowIcon;

}  // namespace pc
