// The BIOS keyboard's vocabulary: every key code the emulated PC delivers,
// by name. A code is the pair INT 16h/00h returns, AL = character and
// AH = scan code. The numbers are those of the IBM PC AT BIOS keyboard
// table for the 84/101-key US keyboard: the scan codes are the keyboard's
// make codes (set 1), and keys held with Shift, Ctrl or Alt that have no
// character get extended codes of the BIOS's own (character 0). Keys only the
// enhanced functions (10h/11h) report, such as F11 or Ctrl-Up, are not here:
// function 00h drops them, so the program never sees them.
//
// Every display, the headless key script and the program's own key tests
// use these names; no other file writes a key's numbers.
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

struct KeyCode {
  uint8_t character;
  uint8_t scan;
  bool operator==(const KeyCode&) const = default;
};

namespace keys {

// Scan codes of the keys that matter by themselves.
inline constexpr uint8_t kScanEsc = 0x01;
inline constexpr uint8_t kScanBackspace = 0x0E;
inline constexpr uint8_t kScanTab = 0x0F;
inline constexpr uint8_t kScanY = 0x15;
inline constexpr uint8_t kScanLeftBracket = 0x1A;
inline constexpr uint8_t kScanRightBracket = 0x1B;
inline constexpr uint8_t kScanEnter = 0x1C;
inline constexpr uint8_t kScanBackslash = 0x2B;
inline constexpr uint8_t kScanSpace = 0x39;
inline constexpr uint8_t kScanF1 = 0x3B;  // F1..F10 are 3Bh..44h
inline constexpr uint8_t kScanF10 = 0x44;
inline constexpr uint8_t kScanHome = 0x47;
inline constexpr uint8_t kScanUp = 0x48;
inline constexpr uint8_t kScanPageUp = 0x49;
inline constexpr uint8_t kScanLeft = 0x4B;
inline constexpr uint8_t kScanRight = 0x4D;
inline constexpr uint8_t kScanEnd = 0x4F;
inline constexpr uint8_t kScanDown = 0x50;
inline constexpr uint8_t kScanPageDown = 0x51;
inline constexpr uint8_t kScanInsert = 0x52;
inline constexpr uint8_t kScanDelete = 0x53;
inline constexpr uint8_t kScanShiftF1 = 0x54;  // Shift-F1..F10 are 54h..5Dh
inline constexpr uint8_t kScanCtrlF1 = 0x5E;   // Ctrl-F1..F10 are 5Eh..67h
inline constexpr uint8_t kScanAltF1 = 0x68;    // Alt-F1..F10 are 68h..71h
inline constexpr uint8_t kScanCtrlLeft = 0x73;
inline constexpr uint8_t kScanCtrlRight = 0x74;
inline constexpr uint8_t kScanCtrlEnd = 0x75;
inline constexpr uint8_t kScanCtrlPageDown = 0x76;
inline constexpr uint8_t kScanCtrlHome = 0x77;
inline constexpr uint8_t kScanAlt1 = 0x78;  // Alt-1..Alt-0, Alt--, Alt-= are 78h..83h
inline constexpr uint8_t kScanAltEquals = 0x83;
inline constexpr uint8_t kScanCtrlPageUp = 0x84;

// The keys of the top row: 1..0 are 02h..0Bh, then - and =.
inline constexpr uint8_t kScan1 = 0x02;
inline constexpr uint8_t kScan2 = 0x03;
inline constexpr uint8_t kScan6 = 0x07;
inline constexpr uint8_t kScan0 = 0x0B;
inline constexpr uint8_t kScanMinus = 0x0C;
inline constexpr uint8_t kScanEquals = 0x0D;

// Character codes with a meaning of their own.
inline constexpr uint8_t kCharBackspace = 0x08;
inline constexpr uint8_t kCharTab = 0x09;
inline constexpr uint8_t kCharEnter = 0x0D;
inline constexpr uint8_t kCharCtrlY = 0x19;
inline constexpr uint8_t kCharLineFeed = 0x0A;
inline constexpr uint8_t kCharEsc = 0x1B;
inline constexpr uint8_t kCharDelete = 0x7F;
inline constexpr uint8_t kCharSpace = 0x20;
// The first character typed text may hold: everything below is a control
// code that acts as a key (0Dh Enter, 1Bh Esc, 19h Ctrl-Y).
inline constexpr uint8_t kFirstTextCharacter = 0x20;

inline constexpr KeyCode kEsc{kCharEsc, kScanEsc};
inline constexpr KeyCode kEnter{kCharEnter, kScanEnter};
inline constexpr KeyCode kCtrlEnter{kCharLineFeed, kScanEnter};
inline constexpr KeyCode kTab{kCharTab, kScanTab};
inline constexpr KeyCode kShiftTab{0x00, kScanTab};
inline constexpr KeyCode kBackspace{kCharBackspace, kScanBackspace};
inline constexpr KeyCode kCtrlBackspace{kCharDelete, kScanBackspace};
inline constexpr KeyCode kCtrlY{kCharCtrlY, kScanY};
inline constexpr KeyCode kSpace{kCharSpace, kScanSpace};

inline constexpr KeyCode kUp{0, kScanUp};
inline constexpr KeyCode kDown{0, kScanDown};
inline constexpr KeyCode kLeft{0, kScanLeft};
inline constexpr KeyCode kRight{0, kScanRight};
inline constexpr KeyCode kHome{0, kScanHome};
inline constexpr KeyCode kEnd{0, kScanEnd};
inline constexpr KeyCode kPageUp{0, kScanPageUp};
inline constexpr KeyCode kPageDown{0, kScanPageDown};
inline constexpr KeyCode kInsert{0, kScanInsert};
inline constexpr KeyCode kDelete{0, kScanDelete};

inline constexpr KeyCode kCtrlLeft{0, kScanCtrlLeft};
inline constexpr KeyCode kCtrlRight{0, kScanCtrlRight};
inline constexpr KeyCode kCtrlHome{0, kScanCtrlHome};
inline constexpr KeyCode kCtrlEnd{0, kScanCtrlEnd};
inline constexpr KeyCode kCtrlPageUp{0, kScanCtrlPageUp};
inline constexpr KeyCode kCtrlPageDown{0, kScanCtrlPageDown};

enum class Modifier : uint8_t { kNone, kShift, kCtrl, kAlt };

// F1..F10 (n from 1 to 10), plain or with one modifier.
constexpr KeyCode FunctionKey(int n, Modifier modifier = Modifier::kNone) {
  uint8_t first = kScanF1;
  switch (modifier) {
    case Modifier::kNone:
      break;
    case Modifier::kShift:
      first = kScanShiftF1;
      break;
    case Modifier::kCtrl:
      first = kScanCtrlF1;
      break;
    case Modifier::kAlt:
      first = kScanAltF1;
      break;
  }
  return {0, static_cast<uint8_t>(first + n - 1)};
}

inline constexpr KeyCode kF1 = FunctionKey(1);
inline constexpr KeyCode kF10 = FunctionKey(10);

}  // namespace keys

// The modifier keys held with a key, as a host reports them.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool operator==(const Modifiers&) const = default;
};

// The US layout, kept with the BIOS keyboard (bios_keyboard.cpp):
// the codes of a printable ASCII character typed on its key (shifted
// characters share their key's scan code; 0 for a character no key has).
KeyCode UsKeyFor(uint8_t character);
// The character Shift gives on the key of a printable ASCII character
// ('a' gives 'A', '1' gives '!'); a character no key has stays itself.
uint8_t UsShifted(uint8_t character);
// A control character (00h-1Fh) typed as such: Ctrl-A is 01h with A's scan
// code, 1Ch-1Fh come from the keys of \ ] 6 and -.
KeyCode ControlKey(uint8_t code);
// Ctrl with a printable key: the letters give their control character,
// and so do [ \ ] 6 and -; 2 gives 0300h. Nothing for the other keys.
std::optional<KeyCode> CtrlKey(uint8_t character);
// Alt with a letter key (character 0 and the key's scan code), a digit,
// - or = (the BIOS's Alt-digit row, 78h..83h). Nothing for the other keys.
std::optional<KeyCode> AltKey(uint8_t character);

// The code function 00h gives for a key held with modifiers, from the code
// of the plain key. The BIOS takes Alt before Ctrl before Shift. Shift
// leaves the grey cursor keys alone (the keyboard cancels it for them);
// keys whose modified code only the enhanced functions know (Ctrl-Up,
// Alt-Enter, Alt-Left, Ctrl-Tab, ...) give nothing, never the plain key.
// Many terminals keep F1 and F10 for themselves, so every display takes
// Alt-1 for F1 and Alt-0 for F10 (in place of the BIOS's 7800h and 8100h).
std::optional<KeyCode> ModifiedKey(KeyCode plain, Modifiers modifiers);

}  // namespace pc
