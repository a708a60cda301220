// INT 16h and the keyboard ring buffer in the BIOS data area: 16 word slots
// between 001Eh and 003Dh, one always left free, so 15 keys wait at most.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc/bios/bios_keys.h"

namespace pc {

class Memory;

void InitKeyboardBuffer(Memory& memory);
bool KeyWaiting(const Memory& memory);
int KeysWaiting(const Memory& memory);
// The keyboard interrupt's side: false (and the key dropped) when full.
bool StoreKey(Memory& memory, KeyCode key);

namespace bios {

KeyCode ReadKey();                 // 00h: waits, removes; AL = character, AH = scan
std::optional<KeyCode> PeekKey();  // 01h: the next key, left in the buffer

}  // namespace bios
}  // namespace pc
