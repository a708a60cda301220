// Layout of the BIOS data area (segment 0040h) as a PC/XT/AT BIOS keeps it.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr uint16_t kBdaSegment = 0x0040;
inline constexpr uint16_t kBdaSize = 0x100;

// Keyboard ring buffer: head and tail hold offsets within segment 0040h.
inline constexpr uint16_t kBdaKeyboardHead = 0x1A;
inline constexpr uint16_t kBdaKeyboardTail = 0x1C;
inline constexpr uint16_t kBdaKeyboardBuffer = 0x1E;     // 16 words, one always left free
inline constexpr uint16_t kBdaKeyboardBufferEnd = 0x3E;  // one past the last word

// Video state, filled by every mode set.
inline constexpr uint16_t kBdaVideoMode = 0x49;
inline constexpr uint16_t kBdaColumns = 0x4A;
inline constexpr uint16_t kBdaPageSize = 0x4C;
inline constexpr uint16_t kBdaPageStart = 0x4E;
inline constexpr uint16_t kBdaCursorPositions = 0x50;  // 8 words, column low, row high
inline constexpr uint16_t kBdaCursorShape = 0x60;      // end line low byte, start line high byte
inline constexpr uint16_t kBdaActivePage = 0x62;
inline constexpr uint16_t kBdaCrtcPort = 0x63;
inline constexpr uint16_t kBdaModeControl = 0x65;  // copy of port 3D8h/3B8h
inline constexpr uint16_t kBdaColorSelect = 0x66;  // copy of port 3D9h

// Timer: ticks since midnight at 1,193,182 / 65,536 Hz and the rollover flag.
inline constexpr uint16_t kBdaTickCount = 0x6C;
inline constexpr uint16_t kBdaMidnightFlag = 0x70;
inline constexpr uint32_t kTicksPerDay = 0x1800B0;

}  // namespace pc
