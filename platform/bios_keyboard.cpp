#include "platform/bios_keyboard.h"

#include "platform/bios_data_area.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace pc {
namespace {

uint16_t NextSlot(uint16_t offset) {
  offset = static_cast<uint16_t>(offset + 2);
  return offset >= kBdaKeyboardBufferEnd ? kBdaKeyboardBuffer : offset;
}

KeyCode KeyAt(const Memory& memory, uint16_t offset) {
  const uint16_t word = memory.Word(kBdaSegment, offset);
  return {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
}

}  // namespace

void InitKeyboardBuffer(Memory& memory) {
  memory.SetWord(kBdaSegment, kBdaKeyboardHead, kBdaKeyboardBuffer);
  memory.SetWord(kBdaSegment, kBdaKeyboardTail, kBdaKeyboardBuffer);
}

bool KeyWaiting(const Memory& memory) {
  return memory.Word(kBdaSegment, kBdaKeyboardHead) != memory.Word(kBdaSegment, kBdaKeyboardTail);
}

int KeysWaiting(const Memory& memory) {
  const int head = memory.Word(kBdaSegment, kBdaKeyboardHead);
  const int tail = memory.Word(kBdaSegment, kBdaKeyboardTail);
  const int slots = (kBdaKeyboardBufferEnd - kBdaKeyboardBuffer) / 2;
  return ((tail - head) / 2 + slots) % slots;
}

bool StoreKey(Memory& memory, KeyCode key) {
  const uint16_t tail = memory.Word(kBdaSegment, kBdaKeyboardTail);
  const uint16_t next = NextSlot(tail);
  if (next == memory.Word(kBdaSegment, kBdaKeyboardHead)) return false;
  memory.SetWord(kBdaSegment, tail, static_cast<uint16_t>((key.scan << 8) | key.character));
  memory.SetWord(kBdaSegment, kBdaKeyboardTail, next);
  return true;
}

namespace bios {

KeyCode ReadKey() {
  Machine& m = CurrentMachine();
  m.Charge(kCyclesBiosCall);
  Memory& mem = m.memory();
  while (!KeyWaiting(mem)) m.Turn(PollKind::kKeyboardWait);
  const uint16_t head = mem.Word(kBdaSegment, kBdaKeyboardHead);
  const KeyCode key = KeyAt(mem, head);
  mem.SetWord(kBdaSegment, kBdaKeyboardHead, NextSlot(head));
  m.NoteKeyMoved();
  return key;
}

std::optional<KeyCode> PeekKey() {
  Machine& m = CurrentMachine();
  m.Charge(kCyclesBiosCall);
  m.Turn(PollKind::kKeyboard);
  const Memory& mem = m.memory();
  if (!KeyWaiting(mem)) return std::nullopt;
  return KeyAt(mem, mem.Word(kBdaSegment, kBdaKeyboardHead));
}

}  // namespace bios
}  // namespace pc
