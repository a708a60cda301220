#include "support/heap.h"

#include <cstdio>
#include <cstdlib>

#include "platform/pc/dos/dos_memory.h"

namespace lm {
namespace {

namespace dos = pc::dos;

// More paragraphs than a PC has: DOS refuses and says how many are free.
constexpr uint16_t kAllParagraphs = 0xFFFF;

uint32_t Paragraphs(uint32_t size) {
  return (size + dos::kParagraphBytes - 1) / dos::kParagraphBytes;
}

}  // namespace

int32_t MemAvail() {
  return static_cast<int32_t>(dos::AllocateMemory(kAllParagraphs).largest_free *
                              dos::kParagraphBytes);
}

uint8_t* ReserveBlock(uint32_t size) {
  const uint32_t paragraphs = Paragraphs(size);
  if (paragraphs == 0 || paragraphs >= kAllParagraphs) return nullptr;
  return dos::AllocateMemory(static_cast<uint16_t>(paragraphs)).block;
}

void ReleaseBlock(uint8_t* block, uint32_t size) {
  const auto freed = dos::FreeMemory(block);
  if (!freed.ok() || freed.value != Paragraphs(size)) {
    // The program's own bookkeeping is wrong: going on would corrupt it.
    std::fputs("lovemeter: heap block released with the wrong size or twice\n", stderr);
    std::abort();
  }
}

}  // namespace lm
