/*
 * Lends out zeroed host allocations against a byte budget, recording each size by address so that
 * a release gives back exactly what was taken.
 */
#include "platform/pc/conventional_memory.h"

namespace pc {

uint8_t* ConventionalMemory::Reserve(uint32_t size) {
  if (size == 0 || size > free_) return nullptr;
  auto block = std::make_unique<uint8_t[]>(size);
  // Taken first, because the move leaves block empty.
  uint8_t* address = block.get();
  blocks_.emplace(address, std::make_pair(std::move(block), size));
  free_ -= size;
  return address;
}

std::optional<uint32_t> ConventionalMemory::Release(uint8_t* block) {
  auto it = blocks_.find(block);
  if (it == blocks_.end()) return std::nullopt;
  const uint32_t size = it->second.second;
  free_ += size;
  blocks_.erase(it);
  return size;
}

}  // namespace pc
