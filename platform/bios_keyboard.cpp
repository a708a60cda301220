/*
 * Keeps the BIOS keyboard buffer as a ring in emulated memory and works out which key of a US
 * keyboard gives a character. StoreKey writes at the tail and ReadKey takes from the head; equal
 * offsets mean an empty buffer. Both offsets live in the BIOS data area, not in C++ variables, so
 * whatever reads that memory sees the same state.
 */
#include "platform/bios_keyboard.h"

#include "platform/bios_data_area.h"
#include "platform/machine.h"
#include "platform/memory.h"

namespace pc {
namespace {

// Each slot is one two-byte word; stepping past the last one wraps to the first.
uint16_t NextSlot(uint16_t offset) {
  offset = static_cast<uint16_t>(offset + 2);
  return offset >= kBdaKeyboardBufferEnd ? kBdaKeyboardBuffer : offset;
}

KeyCode KeyAt(const Memory& memory, uint16_t offset) {
  const uint16_t word = memory.Word(kBdaSegment, offset);
  return {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
}

// Scan codes of the US keyboard's printable keys, row by row from the first
// key of each row; shifted characters share their key's code.
constexpr const char* kUsRows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
constexpr uint8_t kUsRowFirstScan[] = {0x02, 0x10, 0x1E, 0x2B};
// Matched by index with kUsPlain: the character at a position here is the shifted form of the one
// at the same position there, so the two must keep the same length and order.
constexpr const char* kUsShifted = "!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"~|ZXCVBNM<>?";
constexpr const char* kUsPlain = "1234567890-=qwertyuiop[]asdfghjkl;'`\\zxcvbnm,./";

// Folds a shifted character to its plain one, then adds its position in the row to the row's first
// code. 'A' becomes 'a', the first key of the third row, giving 1Eh; 'Y' becomes 'y', sixth in its
// row, giving 10h + 5 = 15h.
uint8_t UsScanCode(uint8_t c) {
  if (c == ' ') return keys::kScanSpace;
  for (std::size_t i = 0; kUsShifted[i] != '\0'; ++i) {
    if (static_cast<uint8_t>(kUsShifted[i]) == c) {
      c = static_cast<uint8_t>(kUsPlain[i]);
      break;
    }
  }
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; kUsRows[row][i] != '\0'; ++i) {
      if (static_cast<uint8_t>(kUsRows[row][i]) == c) {
        return static_cast<uint8_t>(kUsRowFirstScan[row] + i);
      }
    }
  }
  return 0;  // not on the keyboard: typed with Alt and the keypad
}

}  // namespace

KeyCode UsKeyFor(uint8_t character) {
  return {character, UsScanCode(character)};
}

KeyCode ControlKey(uint8_t code) {
  // Codes 1 to 26 are Ctrl with a letter: 25 maps to 'y' and so to scan code 15h. Other codes get
  // scan code 0.
  if (code >= 1 && code <= 26) return {code, UsScanCode(static_cast<uint8_t>('a' + code - 1))};
  return {code, 0};
}

KeyCode AltKey(uint8_t character) {
  if (character >= 'A' && character <= 'Z') character = static_cast<uint8_t>(character - 'A' + 'a');
  // The digit row with Alt has codes of its own: Alt-1 78h .. Alt-0 81h.
  if (character >= '1' && character <= '9')
    return {0, static_cast<uint8_t>(keys::kScanAlt1 + character - '1')};
  if (character == '0') return {0, static_cast<uint8_t>(keys::kScanAlt1 + 9)};
  if (character == '-') return {0, static_cast<uint8_t>(keys::kScanAlt1 + 10)};
  if (character == '=') return {0, static_cast<uint8_t>(keys::kScanAlt1 + 11)};
  // Character 0 marks a key known by its scan code alone: Alt-A gives 0 and 1Eh. A character
  // outside the US layout gives 0 for both.
  return {0, UsScanCode(character)};
}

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
  // Adding slots before the remainder keeps the count right once the tail has wrapped below the
  // head. In a ring of 16, head in slot 14 and tail in slot 2 give -12 + 16 = 4 keys.
  return ((tail - head) / 2 + slots) % slots;
}

bool StoreKey(Memory& memory, KeyCode key) {
  const uint16_t tail = memory.Word(kBdaSegment, kBdaKeyboardTail);
  const uint16_t next = NextSlot(tail);
  // One slot always stays unused, since a full ring would otherwise have equal offsets and look
  // empty. The new key is dropped and the buffer left as it was.
  if (next == memory.Word(kBdaSegment, kBdaKeyboardHead)) return false;
  memory.SetWord(kBdaSegment, tail, static_cast<uint16_t>((key.scan << 8) | key.character));
  memory.SetWord(kBdaSegment, kBdaKeyboardTail, next);
  return true;
}

namespace bios {

// Blocks until a key is there, giving the machine a turn on each pass so that the display can
// store one. Taking the key only moves the head; the word stays in memory.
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

// Gives the machine a single turn and does not wait. The head is left alone, so the next ReadKey
// returns the same key.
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
