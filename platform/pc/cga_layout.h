// The colour graphics adapter's layout and timing, in one place for the BIOS,
// the displays, the renderer and the program's own picture code.
#pragma once

#include <cstdint>

#include "platform/pc/segments.h"

namespace pc {

// Text modes: 25 rows of 80 (or 40) cells, a character byte then its
// attribute byte.
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

// Graphics modes: 200 scan lines of 80 bytes. The CRT controller fetches the
// even lines from the first 8 KiB bank and the odd ones from the second, so
// line y starts at (y mod 2) * 8192 + (y div 2) * 80.
inline constexpr int kCgaScanLines = 200;
inline constexpr uint16_t kCgaBytesPerLine = 80;
inline constexpr uint16_t kCgaBankSize = 8192;
inline constexpr int kCgaLinesPerBank = kCgaScanLines / 2;
inline constexpr uint16_t kCgaImageBytes = 2 * kCgaBankSize;
constexpr uint16_t CgaScanLineOffset(int y) {
  return static_cast<uint16_t>((y % 2) * kCgaBankSize + (y / 2) * kCgaBytesPerLine);
}

// The monitor refreshes at 59.92 Hz (the 14.318 MHz crystal / 912 dots /
// 262 lines); the CRT controller blinks the cursor and blinking text 16
// frames on, 16 frames off.
inline constexpr double kCgaRefreshHz = 59.92;
inline constexpr int kCgaBlinkFrames = 16;
inline constexpr int64_t kCgaFrameMicros = static_cast<int64_t>(1e6 / kCgaRefreshHz + 0.5);
inline constexpr int64_t kCgaBlinkHalfPeriodMicros =
    static_cast<int64_t>(kCgaBlinkFrames * 1e6 / kCgaRefreshHz + 0.5);
// The hardware cursor blinks twice as fast: 8 frames on, 8 off.
inline constexpr int kCgaCursorBlinkFrames = 8;
inline constexpr int64_t kCgaCursorBlinkHalfPeriodMicros =
    static_cast<int64_t>(kCgaCursorBlinkFrames * 1e6 / kCgaRefreshHz + 0.5);
static_assert(kCgaFrameMicros == 16'689 && kCgaBlinkHalfPeriodMicros == 267'023 &&
              kCgaCursorBlinkHalfPeriodMicros == 133'511);

}  // namespace pc
