/*
 * Turns characters and held modifiers into BIOS key codes by US layout tables, and runs the ring
 * buffer that carries those codes to the program. ModifiedKey starts from a plain key's code and
 * picks the shifted, Ctrl, Alt or function-key form with the help of the smaller lookups. StoreKey
 * writes at the tail, while ReadKey and PeekKey look at the head. The queue has no state outside
 * emulated memory, so InitKeyboardBuffer has to set both offsets before a key is stored or read.
 */
#include "platform/pc/bios/bios_keyboard.h"

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/internal/machine.h"
#include "platform/pc/internal/memory.h"

namespace pc {
namespace {

// Steps one word on and wraps at the end: 3Ch gives 3Eh, which is past the last slot, so the
// result is 1Eh.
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
// A key's code is its row's first code plus its index in the row: 'd' is index 2 of the third row,
// so 1Eh + 2 = 20h.
constexpr uint8_t kUsRowFirstScan[] = {0x02, 0x10, 0x1E, 0x2B};
// This string and kUsPlain are parallel: the same index names the same key in both, so they must
// keep equal length and order.
constexpr const char* kUsShifted = "!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"~|ZXCVBNM<>?";
constexpr const char* kUsPlain = "1234567890-=qwertyuiop[]asdfghjkl;'`\\zxcvbnm,./";

uint8_t UsPlain(uint8_t c) {
  for (std::size_t i = 0; kUsShifted[i] != '\0'; ++i) {
    if (static_cast<uint8_t>(kUsShifted[i]) == c) return static_cast<uint8_t>(kUsPlain[i]);
  }
  return c;
}

// Space is in no row and is answered first. Undoing Shift next lets '!' find the key of '1' and
// get 02h.
uint8_t UsScanCode(uint8_t c) {
  if (c == ' ') return keys::kScanSpace;
  c = UsPlain(c);
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; kUsRows[row][i] != '\0'; ++i) {
      if (static_cast<uint8_t>(kUsRows[row][i]) == c) {
        return static_cast<uint8_t>(kUsRowFirstScan[row] + i);
      }
    }
  }
  return 0;  // not on the keyboard: typed with Alt and the keypad
}

bool IsLetter(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

uint8_t LowerCase(uint8_t c) {
  return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c - 'A' + 'a') : c;
}

// Ctrl with a cursor-block key: only these have codes of function 00h.
std::optional<KeyCode> CtrlCursorKey(uint8_t scan) {
  switch (scan) {
    case keys::kScanLeft:
      return keys::kCtrlLeft;
    case keys::kScanRight:
      return keys::kCtrlRight;
    case keys::kScanHome:
      return keys::kCtrlHome;
    case keys::kScanEnd:
      return keys::kCtrlEnd;
    case keys::kScanPageUp:
      return keys::kCtrlPageUp;
    case keys::kScanPageDown:
      return keys::kCtrlPageDown;
    default:
      return std::nullopt;
  }
}

}  // namespace

KeyCode UsKeyFor(uint8_t character) {
  return {character, UsScanCode(character)};
}

uint8_t UsShifted(uint8_t character) {
  for (std::size_t i = 0; kUsPlain[i] != '\0'; ++i) {
    if (static_cast<uint8_t>(kUsPlain[i]) == character) return static_cast<uint8_t>(kUsShifted[i]);
  }
  return character;
}

// Codes 1 to 26 are taken as Ctrl with a letter: 03h becomes 'c' with scan 2Eh. So 08h comes out
// with the scan of H (23h), not as the Backspace key.
KeyCode ControlKey(uint8_t code) {
  if (code >= 1 && code <= 26) return {code, UsScanCode(static_cast<uint8_t>('a' + code - 1))};
  switch (code) {
    case 0x00:
      return {0x00, keys::kScan2};
    case 0x1B:
      return {0x1B, keys::kScanLeftBracket};
    case 0x1C:
      return {0x1C, keys::kScanBackslash};
    case 0x1D:
      return {0x1D, keys::kScanRightBracket};
    case 0x1E:
      return {0x1E, keys::kScan6};
    case 0x1F:
      return {0x1F, keys::kScanMinus};
    default:
      return {code, 0};
  }
}

std::optional<KeyCode> CtrlKey(uint8_t character) {
  if (IsLetter(character)) return ControlKey(static_cast<uint8_t>(LowerCase(character) - 'a' + 1));
  // Going by scan code makes both characters of a key equal: '^' acts as '6' and '@' as '2'.
  switch (UsScanCode(character)) {
    case keys::kScan2:
      return ControlKey(0x00);
    case keys::kScanLeftBracket:
      return ControlKey(0x1B);
    case keys::kScanBackslash:
      return ControlKey(0x1C);
    case keys::kScanRightBracket:
      return ControlKey(0x1D);
    case keys::kScan6:
      return ControlKey(0x1E);
    case keys::kScanMinus:
      return ControlKey(0x1F);
    default:
      return std::nullopt;
  }
}

std::optional<KeyCode> AltKey(uint8_t character) {
  const uint8_t scan = UsScanCode(character);
  if (IsLetter(character)) return KeyCode{0, scan};
  // The top row with Alt has codes of its own: Alt-1 78h .. Alt-= 83h.
  if (scan >= keys::kScan1 && scan <= keys::kScanEquals) {
    // For '0' the scan is 0Bh, giving 78h + 0Bh - 02h = 81h.
    return KeyCode{0, static_cast<uint8_t>(keys::kScanAlt1 + scan - keys::kScan1)};
  }
  return std::nullopt;
}

// The order of the tests matters. Enter, Backspace, Esc and Tab carry control characters, which
// the printable test near the end would turn into nothing, so they are matched before it.
std::optional<KeyCode> ModifiedKey(KeyCode plain, Modifiers m) {
  if (!m.shift && !m.ctrl && !m.alt) return plain;
  const uint8_t c = plain.character, scan = plain.scan;
  if (c == 0 && scan >= keys::kScanF1 && scan <= keys::kScanF10) {
    using keys::Modifier;
    const Modifier modifier = m.alt ? Modifier::kAlt : m.ctrl ? Modifier::kCtrl : Modifier::kShift;
    // The scan becomes a number from 1 to 10: Ctrl with F3 is 3Dh - 3Bh + 1 = 3, which FunctionKey
    // turns into 60h.
    return keys::FunctionKey(scan - keys::kScanF1 + 1, modifier);
  }
  // Both bytes are compared, so Ctrl-M (0Dh with the scan of M) is not taken for Enter.
  if (plain == keys::kEnter) {
    if (m.alt) return std::nullopt;
    return m.ctrl ? keys::kCtrlEnter : keys::kEnter;
  }
  if (plain == keys::kBackspace) {
    if (m.alt) return std::nullopt;
    return m.ctrl ? keys::kCtrlBackspace : keys::kBackspace;
  }
  if (plain == keys::kEsc) {
    if (m.alt) return std::nullopt;
    return keys::kEsc;
  }
  if (plain == keys::kTab) {
    // Some modifier is held by now, so without Alt and Ctrl it must be Shift.
    if (m.alt || m.ctrl) return std::nullopt;
    return keys::kShiftTab;
  }
  if (plain == keys::kSpace) return keys::kSpace;
  if (c == 0) {  // the cursor block and Shift-Tab
    if (m.alt) return std::nullopt;
    if (m.ctrl) return CtrlCursorKey(scan);
    return plain;
  }
  if (c > ' ' && c < keys::kCharDelete && scan != 0) {
    if (m.alt) {
      if (scan == keys::kScan1) return keys::kF1;
      if (scan == keys::kScan0) return keys::kF10;
      return AltKey(c);
    }
    if (m.ctrl) return CtrlKey(c);
    // An upper-case letter is absent from kUsPlain, so it stays as it is here.
    return UsKeyFor(UsShifted(c));
  }
  return std::nullopt;  // a character typed with Alt and the keypad
}

// Equal offsets mean an empty buffer; the slots themselves need no clearing.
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
  // The difference is negative once the tail has wrapped: head 3Ah and tail 20h give -13, and
  // adding 16 makes 3. The remainder turns 16 back into 0 for an empty buffer.
  return ((tail - head) / 2 + slots) % slots;
}

bool StoreKey(Memory& memory, KeyCode key) {
  const uint16_t tail = memory.Word(kBdaSegment, kBdaKeyboardTail);
  const uint16_t next = NextSlot(tail);
  // A full buffer must not let the tail reach the head, since equal offsets would read as empty.
  // With head 1Eh and tail 3Ch, 15 keys wait and the next one is refused.
  if (next == memory.Word(kBdaSegment, kBdaKeyboardHead)) return false;
  // The key goes into its slot before the tail moves past it. KeyAt splits the word the same way,
  // character low and scan high.
  memory.SetWord(kBdaSegment, tail, static_cast<uint16_t>((key.scan << 8) | key.character));
  memory.SetWord(kBdaSegment, kBdaKeyboardTail, next);
  return true;
}

namespace bios {

// Blocks by giving the machine turns until the two offsets differ, so a key has to arrive during a
// turn for the call to return.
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

// Takes one turn before looking, so a key stored in that turn is already seen. The head stays put,
// and the next ReadKey returns the same key.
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
