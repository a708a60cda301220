/*
 * Maps segment:offset onto two arrays, one for the BIOS data area and one for video memory, which
 * both video segments share. Byte and word access go through Bytes and so through the one range
 * check in Locate, while ClearVideo indexes the video array directly. A generation counter tells
 * displays when the picture may have changed.
 */
#include "platform/pc/internal/memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pc {

Memory::Memory() = default;

uint8_t* Memory::Locate(uint16_t segment, uint16_t offset, std::size_t count, bool* is_video) {
  std::size_t start = 0;
  std::size_t limit = 0;
  uint8_t* base = nullptr;
  switch (segment) {
    case kBdaSegment:
      base = bda_.data();
      start = offset;
      limit = kBdaSize;
      *is_video = false;
      break;
    case kMonoTextSegment:
      base = video_.data();
      start = offset;
      limit = kVideoMemorySize;
      *is_video = true;
      break;
    case kColorSegment:
      base = video_.data();
      start = kColorSegmentBase + offset;
      limit = kVideoMemorySize;
      *is_video = true;
      break;
    default:
      break;
  }
  // The whole run must fit, not just its first byte: B800:7FFF is the last colour byte, as 8000h +
  // 7FFFh + 1 just reaches the 10000h limit.
  if (base == nullptr || start + count > limit) {
    std::fprintf(stderr, "lovemeter: access to %04X:%04X (+%zu) lies outside emulated memory\n",
                 segment, offset, count);
    std::abort();
  }
  return base + start;
}

uint8_t Memory::Byte(uint16_t segment, uint16_t offset) const {
  return Bytes(segment, offset, 1)[0];
}

void Memory::SetByte(uint16_t segment, uint16_t offset, uint8_t value) {
  auto cell = Bytes(segment, offset, 1);
  // Rewriting the same value leaves the generation alone, so a loop that redraws an unchanged
  // screen can still count as idle.
  if (cell[0] != value) {
    cell[0] = value;
    if (segment != kBdaSegment) NoteVideoChanged();
  }
}

uint16_t Memory::Word(uint16_t segment, uint16_t offset) const {
  auto w = Bytes(segment, offset, 2);
  return static_cast<uint16_t>(w[0] | (w[1] << 8));
}

void Memory::SetWord(uint16_t segment, uint16_t offset, uint16_t value) {
  SetByte(segment, offset, static_cast<uint8_t>(value & 0xFF));
  SetByte(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

// Stores through this span are not counted; a caller that changes video memory must call
// NoteVideoChanged itself.
std::span<uint8_t> Memory::Bytes(uint16_t segment, uint16_t offset, std::size_t count) {
  bool is_video = false;
  return {Locate(segment, offset, count, &is_video), count};
}

std::span<const uint8_t> Memory::Bytes(uint16_t segment, uint16_t offset, std::size_t count) const {
  bool is_video = false;
  return {const_cast<Memory*>(this)->Locate(segment, offset, count, &is_video), count};
}

// Here from is an offset into the window at B000:0000, and the caller keeps the run inside it. An
// odd count leaves its last byte untouched.
void Memory::ClearVideo(uint32_t from, uint32_t count, uint16_t word) {
  for (uint32_t i = 0; i + 1 < count; i += 2) {
    video_[from + i] = static_cast<uint8_t>(word & 0xFF);
    video_[from + i + 1] = static_cast<uint8_t>(word >> 8);
  }
  NoteVideoChanged();
}

}  // namespace pc
