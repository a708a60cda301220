/*
 * Serves memory requests from the current machine's heap, converting between the paragraphs
 * callers use and the bytes the heap counts; a refused call is charged like any other.
 */
#include "platform/pc/dos/dos_memory.h"

#include <algorithm>

#include "platform/pc/dos/dos_call.h"
#include "platform/pc/internal/machine.h"

namespace pc::dos {

Allocation AllocateMemory(uint16_t paragraphs) {
  ChargeDosCall();
  ConventionalMemory& heap = CurrentMachine().heap();
  const int64_t free_paragraphs = heap.FreeBytes() / kParagraphBytes;
  if (paragraphs == 0 || paragraphs > free_paragraphs) {
    Allocation refused;
    refused.error = DosError::kInsufficientMemory;
    // The cap matters only for a request of zero: any other refusal means fewer than FFFFh
    // paragraphs are free.
    refused.largest_free = static_cast<uint16_t>(std::min<int64_t>(free_paragraphs, 0xFFFF));
    return refused;
  }
  Allocation given;
  given.block = heap.Reserve(paragraphs * kParagraphBytes);
  return given;
}

DosResult<uint16_t> FreeMemory(uint8_t* block) {
  ChargeDosCall();
  const auto bytes = CurrentMachine().heap().Release(block);
  if (!bytes) return Failed<uint16_t>(DosError::kInvalidBlock);
  return {static_cast<uint16_t>(*bytes / kParagraphBytes)};
}

}  // namespace pc::dos
