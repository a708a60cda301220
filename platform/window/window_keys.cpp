#include "platform/window/window_keys.h"

#include "platform/cp437.h"

namespace pc {
namespace {

using keys::Modifier;

// Alt and Ctrl pressed as themselves: AltGr (the Mode key) types text.
bool HeldAlt(uint16_t mods) {
  return (mods & KMOD_ALT) && !(mods & KMOD_MODE);
}
bool HeldCtrl(uint16_t mods) {
  return (mods & KMOD_CTRL) && !(mods & KMOD_MODE);
}
bool HeldShift(uint16_t mods) {
  return mods & KMOD_SHIFT;
}

// The modifier a BIOS code is chosen by: the BIOS looks at Alt first, then
// Ctrl, then Shift.
Modifier StrongestModifier(uint16_t mods) {
  if (HeldAlt(mods)) return Modifier::kAlt;
  if (HeldCtrl(mods)) return Modifier::kCtrl;
  if (HeldShift(mods)) return Modifier::kShift;
  return Modifier::kNone;
}

std::optional<int> FunctionNumber(SDL_Keycode key) {
  if (key >= SDLK_F1 && key <= SDLK_F10) return static_cast<int>(key - SDLK_F1) + 1;
  return std::nullopt;
}

// The keypad's keys without Num Lock are the cursor keys; with it they
// type digits, which arrive as text.
SDL_Keycode KeypadAsCursorKey(SDL_Keycode key, uint16_t mods) {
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

// The keys that move and edit, plain or with Ctrl (the BIOS has Ctrl codes
// only for some; with Shift they are the plain key).
std::optional<KeyCode> EditingKey(SDL_Keycode key, bool ctrl) {
  switch (key) {
    case SDLK_UP:
      return keys::kUp;
    case SDLK_DOWN:
      return keys::kDown;
    case SDLK_LEFT:
      return ctrl ? keys::kCtrlLeft : keys::kLeft;
    case SDLK_RIGHT:
      return ctrl ? keys::kCtrlRight : keys::kRight;
    case SDLK_HOME:
      return ctrl ? keys::kCtrlHome : keys::kHome;
    case SDLK_END:
      return ctrl ? keys::kCtrlEnd : keys::kEnd;
    case SDLK_PAGEUP:
      return ctrl ? keys::kCtrlPageUp : keys::kPageUp;
    case SDLK_PAGEDOWN:
      return ctrl ? keys::kCtrlPageDown : keys::kPageDown;
    case SDLK_INSERT:
      return keys::kInsert;
    case SDLK_DELETE:
      return keys::kDelete;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<KeyCode> BiosKeyForSdlKey(SDL_Keycode key, uint16_t mods) {
  const bool alt = HeldAlt(mods), ctrl = HeldCtrl(mods), shift = HeldShift(mods);
  if (const auto n = FunctionNumber(key)) return keys::FunctionKey(*n, StrongestModifier(mods));
  key = KeypadAsCursorKey(key, mods);
  if (const auto editing = EditingKey(key, ctrl && !alt)) return alt ? std::nullopt : editing;
  switch (key) {
    case SDLK_ESCAPE:
      return keys::kEsc;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return ctrl ? keys::kCtrlEnter : keys::kEnter;
    case SDLK_TAB:
      return shift ? keys::kShiftTab : keys::kTab;
    case SDLK_BACKSPACE:
      return ctrl ? keys::kCtrlBackspace : keys::kBackspace;
    default:
      break;
  }
  const bool letter = key >= SDLK_a && key <= SDLK_z;
  const bool digit = key >= SDLK_0 && key <= SDLK_9;
  if (alt && !ctrl) {
    // As in the terminal: Alt-1 is also F1 and Alt-0 F10.
    if (key == SDLK_1) return keys::kF1;
    if (key == SDLK_0) return keys::kF10;
    if (letter || digit || key == SDLK_MINUS || key == SDLK_EQUALS)
      return AltKey(static_cast<uint8_t>(key));
    return std::nullopt;
  }
  if (ctrl && !alt && letter) return ControlKey(static_cast<uint8_t>(key - SDLK_a + 1));
  return std::nullopt;  // typed text, or a key the PC does not have
}

std::vector<KeyCode> BiosKeysForText(std::string_view utf8) {
  std::vector<KeyCode> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto u = DecodeUtf8(utf8, &i);
    if (!u) {
      ++i;  // a broken sequence types nothing
      continue;
    }
    if (*u < keys::kFirstTextCharacter) continue;
    const auto code = Cp437FromUnicode(*u);
    if (!code) continue;
    out.push_back(*u < 0x80 ? UsKeyFor(*code) : KeyCode{*code, 0});
  }
  return out;
}

bool IsFullScreenToggle(SDL_Keycode key, uint16_t mods) {
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && HeldAlt(mods) && !HeldCtrl(mods);
}

}  // namespace pc
