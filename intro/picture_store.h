// The four built-in pictures, run-length packed, and their unpacking into
// the picture buffer: an off-screen copy of CGA graphics memory.
#pragma once

#include <cstdint>
#include <span>

namespace lm {

inline constexpr uint32_t kPictureBytes = 16384;
inline constexpr int kPictureCount = 4;

// Pairs of (count, value); a count of 0 stands for nothing.
struct PackedPicture {
  std::span<const uint8_t> pairs;  // count, value, count, value, ...
};

// Reserved by the intro before the first unpacking, released at its end.
extern uint8_t* PictureBuffer;
// 0, 1, 2: the intro unpacks picture 1, 2, 3 next.
extern uint8_t NextPicture;

// The stored pictures, 1 to 4 (entry 0 unused).
PackedPicture StoredPicture(int k);
// Unpacks into buffer and returns the bytes written; never writes past 16384.
uint32_t UnpackPairs(const PackedPicture& picture, uint8_t* buffer);
void UnpackPicture(int k);

}  // namespace lm
