#include "support/heap.h"

#include "platform/machine.h"

namespace lm {

int32_t MemAvail() {
  return static_cast<int32_t>(pc::CurrentMachine().heap().FreeBytes());
}

uint8_t* ReserveBlock(uint32_t size) {
  return pc::CurrentMachine().heap().Reserve(size);
}

void ReleaseBlock(uint8_t* block, uint32_t size) {
  pc::CurrentMachine().heap().Release(block, size);
}

}  // namespace lm
