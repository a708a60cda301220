/*
 * Hands out heap blocks against a count of free bytes. The map owns each block under its address
 * and remembers its size, which a release must match.
 */
#include "platform/conventional_memory.h"

#include <cstdio>
#include <cstdlib>

namespace pc {

uint8_t* ConventionalMemory::Reserve(uint32_t size) {
  if (size == 0 || size > free_) return nullptr;
  auto block = std::make_unique<uint8_t[]>(size);
  // Taken before the block moves into the map, which leaves the local pointer null.
  uint8_t* address = block.get();
  blocks_.emplace(address, std::make_pair(std::move(block), size));
  free_ -= size;
  return address;
}

void ConventionalMemory::Release(uint8_t* block, uint32_t size) {
  auto it = blocks_.find(block);
  if (it == blocks_.end() || it->second.second != size) {
    std::fprintf(stderr, "lovemeter: heap block released with the wrong size or twice\n");
    std::abort();
  }
  free_ += size;
  blocks_.erase(it);
}

}  // namespace pc
