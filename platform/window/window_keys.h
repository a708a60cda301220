// SDL's keyboard events as the BIOS keyboard's codes (US layout). Keys that
// type a character reach the program through SDL's text events, so that
// the desktop's layout and input methods apply; key events give the keys
// that type nothing (Enter, the arrows, F1-F10...) and the keys held with
// Ctrl or Alt.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/pc/bios/bios_keys.h"

namespace pc {

// The BIOS key for a key press with the modifiers held (SDL_Keymod bits),
// by the BIOS's own rules for modified keys (ModifiedKey); nothing for a
// key that only types text, or one the PC has no code for.
std::optional<KeyCode> BiosKeyForSdlKey(SDL_Keycode key, uint16_t mods);

// The characters of a text event that code page 437 has, as keys: ASCII
// on its US key, the others with scan code 0. Anything below 20h is
// dropped (a pasted control character is no Enter).
std::vector<KeyCode> BiosKeysForText(std::string_view utf8);

// Pasted text as the keys that type it, as a terminal's bracketed paste
// types it: each line end (CR, LF or CR LF) an Enter, a tab a Tab, every
// other control code dropped, the rest as BiosKeysForText.
std::vector<KeyCode> BiosKeysForPaste(std::string_view utf8);

// Ctrl-V (with Shift or not) and Shift-Insert: the window's paste, never
// the program's keys.
bool IsPasteKey(SDL_Keycode key, uint16_t mods);

// Shift, Ctrl, Alt, AltGr, the logo keys and the lock keys: pressed alone
// they are no key (the PC's keyboard buffer gets nothing for them). Alt-F4
// reaches the program as Alt alone, the desktop taking the F4.
bool IsModifierKey(SDL_Keycode key);

// Alt-Enter: the window's own key for full screen, never the program's.
bool IsFullScreenToggle(SDL_Keycode key, uint16_t mods);

// Ctrl-F5: the window's own key for saving the screen as a picture.
bool IsScreenshotKey(SDL_Keycode key, uint16_t mods);

}  // namespace pc
