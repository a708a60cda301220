// The emulated PC's memory that the program can address: the BIOS data area
// and the 64 KiB of video memory from B000:0000 (monochrome text) through
// B800:0000 (colour text pages and the CGA graphics image).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/cga_layout.h"
#include "platform/pc/segments.h"

namespace pc {

inline constexpr uint32_t kVideoMemorySize = 0x10000;
// B800:0000 lies 32 KiB into the window that starts at B000:0000.
inline constexpr uint32_t kColorSegmentBase = (kColorSegment - kMonoTextSegment) * 16u;

class Memory {
 public:
  Memory();

  uint8_t Byte(uint16_t segment, uint16_t offset) const;
  void SetByte(uint16_t segment, uint16_t offset, uint8_t value);
  uint16_t Word(uint16_t segment, uint16_t offset) const;
  void SetWord(uint16_t segment, uint16_t offset, uint16_t value);

  // A run of bytes that must lie wholly inside one addressable area.
  std::span<uint8_t> Bytes(uint16_t segment, uint16_t offset, std::size_t count);
  std::span<const uint8_t> Bytes(uint16_t segment, uint16_t offset, std::size_t count) const;

  std::span<uint8_t, kBdaSize> Bda() { return bda_; }
  std::span<const uint8_t, kBdaSize> Bda() const { return bda_; }

  // Counts stores that changed a byte of video memory: displays redraw when it
  // moves, and a poll loop that leaves it alone is idle.
  uint64_t VideoGeneration() const { return video_generation_; }
  void NoteVideoChanged() { ++video_generation_; }
  void ClearVideo(uint32_t from, uint32_t count, uint16_t word);

 private:
  // Locates segment:offset; any segment but 0040h, B000h or B800h is a
  // programming error and aborts.
  uint8_t* Locate(uint16_t segment, uint16_t offset, std::size_t count, bool* is_video);

  std::array<uint8_t, kBdaSize> bda_{};
  std::array<uint8_t, kVideoMemorySize> video_{};
  uint64_t video_generation_ = 0;
};

}  // namespace pc
