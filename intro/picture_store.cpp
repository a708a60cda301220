/*
 * Expands run-length pairs into the shared picture buffer and moves NextPicture on to the
 * following picture. PictureBuffer must point to kPictureBytes bytes before UnpackPicture is
 * called.
 */
#include "intro/picture_store.h"

#include <algorithm>

#include "intro/packed_pictures.h"

namespace lm {

uint8_t* PictureBuffer = nullptr;
uint8_t NextPicture = 0;

namespace {
// NextPicture after unpacking each picture: 1, 2, 3 cycle; 4 stands outside.
constexpr uint8_t kNextAfter[kPictureCount + 1] = {0, 1, 2, 0, 0};
}  // namespace

PackedPicture StoredPicture(int k) {
  return {kPackedPictures[static_cast<std::size_t>(k - 1)]};
}

uint32_t UnpackPairs(const PackedPicture& picture, uint8_t* buffer) {
  uint32_t p = 0;
  for (std::size_t i = 0; i + 1 < picture.pairs.size(); i += 2) {
    // Cuts a run at the buffer's end: at p 16380 a count of 10 writes 4 bytes, and later runs
    // write none.
    const uint32_t count = std::min<uint32_t>(picture.pairs[i], kPictureBytes - p);
    std::fill_n(buffer + p, count, picture.pairs[i + 1]);
    p += count;
  }
  return p;
}

void UnpackPicture(int k) {
  UnpackPairs(StoredPicture(k), PictureBuffer);
  NextPicture = kNextAfter[k];
}

}  // namespace lm
