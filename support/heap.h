// The program's heap: conventional memory reserved and released in blocks of
// stated sizes, within what the emulated PC has free.
#pragma once

#include <cstdint>

namespace lm {

// Bytes still free.
int32_t MemAvail();
// A block of size bytes, or nullptr when that much is not free.
uint8_t* ReserveBlock(uint32_t size);
// Gives a block back with the size it was reserved with.
void ReleaseBlock(uint8_t* block, uint32_t size);

}  // namespace lm
