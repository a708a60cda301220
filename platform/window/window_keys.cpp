/*
 * Turns SDL key presses, typed text and pasted text into BIOS key codes, keeping no state between
 * calls. A key press is mapped from the keypad, looked up without modifiers and then passed to
 * ModifiedKey, while text is decoded from UTF-8 and mapped to code page 437. BiosKeyForSdlKey
 * knows nothing of the window's own shortcuts, so the predicates for those have to be asked first.
 */
#include "platform/window/window_keys.h"

#include "platform/pc/cp437.h"

namespace pc {
namespace {

// Alt and Ctrl pressed as themselves: AltGr (the Mode key) types text.
Modifiers HeldModifiers(uint16_t mods) {
  // With the Mode bit set, Ctrl and Alt both count as not held, even if their own bits are set.
  const bool altgr = mods & KMOD_MODE;
  return {.shift = (mods & KMOD_SHIFT) != 0,
          .ctrl = (mods & KMOD_CTRL) && !altgr,
          .alt = (mods & KMOD_ALT) && !altgr};
}

// The keypad's keys without Num Lock are the cursor keys; with it they
// type digits, which arrive as text.
SDL_Keycode KeypadAsCursorKey(SDL_Keycode key, uint16_t mods) {
  // With Num Lock on, SDLK_KP_8 stays as it is, PlainKey finds nothing for it, and the digit comes
  // only as text.
  if (mods & KMOD_NUM) return key;
  switch (key) {
    case SDLK_KP_8:
      return SDLK_UP;
    case SDLK_KP_2:
      return SDLK_DOWN;
    case SDLK_KP_4:
      return SDLK_LEFT;
    case SDLK_KP_6:
      return SDLK_RIGHT;
    case SDLK_KP_7:
      return SDLK_HOME;
    case SDLK_KP_1:
      return SDLK_END;
    case SDLK_KP_9:
      return SDLK_PAGEUP;
    case SDLK_KP_3:
      return SDLK_PAGEDOWN;
    case SDLK_KP_0:
      return SDLK_INSERT;
    case SDLK_KP_PERIOD:
      return SDLK_DELETE;
    default:
      return key;
  }
}

// The key without modifiers. SDL names a printable key by the character
// it gives unshifted on its own layout, which for the US layout is the
// US key.
std::optional<KeyCode> PlainKey(SDL_Keycode key) {
  // Relies on SDL numbering F1 to F10 in a row: F3 gives 3. F11 and F12 fall through to no key.
  if (key >= SDLK_F1 && key <= SDLK_F10) return keys::FunctionKey(key - SDLK_F1 + 1);
  switch (key) {
    case SDLK_ESCAPE:
      return keys::kEsc;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return keys::kEnter;
    case SDLK_TAB:
      return keys::kTab;
    case SDLK_BACKSPACE:
      return keys::kBackspace;
    case SDLK_UP:
      return keys::kUp;
    case SDLK_DOWN:
      return keys::kDown;
    case SDLK_LEFT:
      return keys::kLeft;
    case SDLK_RIGHT:
      return keys::kRight;
    case SDLK_HOME:
      return keys::kHome;
    case SDLK_END:
      return keys::kEnd;
    case SDLK_PAGEUP:
      return keys::kPageUp;
    case SDLK_PAGEDOWN:
      return keys::kPageDown;
    case SDLK_INSERT:
      return keys::kInsert;
    case SDLK_DELETE:
      return keys::kDelete;
    default:
      break;
  }
  // The range is checked before the cast, which would cut SDL's large key codes down to an
  // unrelated character. A scan code of 0 counts as no key.
  if (key >= keys::kFirstTextCharacter && key < keys::kCharDelete) {
    const KeyCode plain = UsKeyFor(static_cast<uint8_t>(key));
    if (plain.scan != 0) return plain;
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyCode> BiosKeyForSdlKey(SDL_Keycode key, uint16_t mods) {
  const auto plain = PlainKey(KeypadAsCursorKey(key, mods));
  if (!plain) return std::nullopt;
  const Modifiers held = HeldModifiers(mods);
  // A character typed with Shift alone, or none, comes as text.
  if (plain->character >= keys::kFirstTextCharacter && !held.ctrl && !held.alt) return std::nullopt;
  // Shift-A has stopped above, while Ctrl-A gets here, as do Enter and Tab, whose characters lie
  // below the text range.
  return ModifiedKey(*plain, held);
}

std::vector<KeyCode> BiosKeysForText(std::string_view utf8) {
  std::vector<KeyCode> out;
  for (std::size_t i = 0; i < utf8.size();) {
    // The loop header has no step: decoding moves i past a good sequence, and the failure branch
    // moves it by one byte.
    const auto u = DecodeUtf8(utf8, &i);
    if (!u) {
      ++i;  // a broken sequence types nothing
      continue;
    }
    if (*u < keys::kFirstTextCharacter) continue;
    const auto code = Cp437FromUnicode(*u);
    if (!code) continue;
    // For example, U+00E9 becomes character 82h with scan code 0.
    out.push_back(*u < 0x80 ? UsKeyFor(*code) : KeyCode{*code, 0});
  }
  return out;
}

std::vector<KeyCode> BiosKeysForPaste(std::string_view utf8) {
  std::vector<KeyCode> out;
  std::size_t run = 0;  // the text since the last control code
  char before = 0;
  for (std::size_t i = 0; i <= utf8.size(); ++i) {
    const char c = i < utf8.size() ? utf8[i] : '\0';
    // The cast keeps UTF-8 bytes from 80h up from looking negative, so a multi-byte character is
    // never split between runs.
    if (i < utf8.size() && static_cast<uint8_t>(c) >= keys::kFirstTextCharacter) continue;
    if (i > run) {
      const auto text = BiosKeysForText(utf8.substr(run, i - run));
      out.insert(out.end(), text.begin(), text.end());
      // Text between a CR and an LF makes them two separate line ends.
      before = 0;
    }
    run = i + 1;
    // "a\r\n\nb" gives a, Enter, Enter, b: the first LF belongs to the CR, the second stands
    // alone.
    if (c == '\r' || (c == '\n' && before != '\r')) out.push_back(keys::kEnter);
    if (c == '\t') out.push_back(keys::kTab);
    before = c;
  }
  return out;
}

bool IsPasteKey(SDL_Keycode key, uint16_t mods) {
  const Modifiers held = HeldModifiers(mods);
  if (held.alt) return false;
  if (key == SDLK_v) return held.ctrl;
  // Keypad 0 counts as Insert here when Num Lock is off.
  return KeypadAsCursorKey(key, mods) == SDLK_INSERT && held.shift && !held.ctrl;
}

bool IsModifierKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

// AltGr-Enter does not match, since HeldModifiers clears Alt for it; Shift makes no difference.
bool IsFullScreenToggle(SDL_Keycode key, uint16_t mods) {
  const Modifiers held = HeldModifiers(mods);
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && held.alt && !held.ctrl;
}

bool IsScreenshotKey(SDL_Keycode key, uint16_t mods) {
  const Modifiers held = HeldModifiers(mods);
  // Shift must be up as well, so Ctrl-Shift-F5 still goes on to the program.
  return key == SDLK_F5 && held.ctrl && !held.alt && !held.shift;
}

}  // namespace pc
