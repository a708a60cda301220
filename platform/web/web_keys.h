// Browser keyboard events as BIOS keys. A browser names a key by what it
// does (KeyboardEvent.key: "Enter", "ArrowLeft", "F1", or the character it
// types in the user's own layout); the BIOS codes come from the shared key
// vocabulary. Only the keys the program acts on keep the browser from its own
// use of them: every other shortcut (Ctrl-C, F5, F12...) stays the browser's.
#pragma once

#include <optional>
#include <string_view>

#include "platform/pc/bios/bios_keys.h"

namespace pc {

struct BrowserModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

struct BrowserKey {
  KeyCode code;
  // The program has a use for the key: the page cancels the browser's own
  // action (F1 help, Tab focus moves, Backspace navigation, typed text
  // going into the on-screen keyboard's field as well).
  bool program_key = false;
};

// The BIOS key for a keydown event, or nothing for keys the BIOS does not
// report through INT 16h/00h (F11, F12, lone modifiers, unknown keys, the
// placeholder "Unidentified" a phone's keyboard sends before its text).
std::optional<BrowserKey> KeyFromBrowser(std::string_view key, BrowserModifiers mods);

// A character of typed text (Unicode) as the key that types it: ASCII on
// its US key, other CP437 characters as typed with Alt and the keypad; the
// characters code page 437 lacks and every code below 20h give nothing.
std::optional<KeyCode> KeyForTypedCharacter(char32_t character);

// The on-screen buttons' names ("Enter", "Tab", "F1", "F10", "Esc"), and
// "Backspace" for a phone keyboard's delete.
std::optional<KeyCode> KeyForButton(std::string_view name);

}  // namespace pc
