// INT 21h memory services: conventional memory handed out in 16-byte
// paragraphs from what the modelled PC has free (the machine's budget).
#pragma once

#include <cstdint>

#include "platform/pc/dos/dos_error.h"

namespace pc::dos {

inline constexpr uint32_t kParagraphBytes = 16;

struct Allocation {
  uint8_t* block = nullptr;
  DosError error = DosError::kNone;
  // On kInsufficientMemory, BX: the largest block that could be had.
  uint16_t largest_free = 0;
};

// 48h, BX = paragraphs. Asking for FFFFh paragraphs, more than a PC has,
// is how a program learns how much is free.
Allocation AllocateMemory(uint16_t paragraphs);
// 49h: gives the block back; kInvalidBlock for one not handed out (or
// given back already). The value is the block's size in paragraphs, so the
// caller can check it against what it asked for.
DosResult<uint16_t> FreeMemory(uint8_t* block);

}  // namespace pc::dos
