// The real-mode segments the program addresses: video memory for the
// monochrome text page and for the colour text pages and CGA graphics image.
// (The BIOS data area's segment is in bios_data_area.h.)
#pragma once

#include <cstdint>

namespace pc {

inline constexpr uint16_t kMonoTextSegment = 0xB000;
inline constexpr uint16_t kColorSegment = 0xB800;

}  // namespace pc
