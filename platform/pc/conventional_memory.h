// Conventional memory as a budget: blocks are real host allocations, and the
// free count is what the modelled 640 KB PC would have left.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace pc {

class ConventionalMemory {
 public:
  explicit ConventionalMemory(int64_t free_bytes) : free_(free_bytes) {}

  int64_t FreeBytes() const { return free_; }
  // nullptr when size bytes are not free (or size is 0).
  uint8_t* Reserve(uint32_t size);
  // The released block's size; nothing for a block that was not reserved.
  std::optional<uint32_t> Release(uint8_t* block);

 private:
  int64_t free_;
  std::map<uint8_t*, std::pair<std::unique_ptr<uint8_t[]>, uint32_t>> blocks_;
};

}  // namespace pc
