#include "platform/web/web_keys.h"

#include <array>

#include "platform/pc/cp437.h"

namespace pc {
namespace {

using keys::Modifier;

struct NamedKey {
  std::string_view name;  // KeyboardEvent.key
  KeyCode plain;
  KeyCode with_ctrl;  // the same key when Ctrl has a code of its own for it
  bool program_key;
};

constexpr KeyCode kNone{0, 0};

// Keys that type no character. The program acts on the editing keys and
// the arrows; Home, End and the page keys still reach the BIOS as a real
// keyboard would send them, but the page does not take them from the browser.
constexpr std::array<NamedKey, 16> kNamedKeys = {{
    {"Enter", keys::kEnter, keys::kCtrlEnter, true},
    {"Escape", keys::kEsc, kNone, true},
    {"Tab", keys::kTab, kNone, true},
    {"Backspace", keys::kBackspace, keys::kCtrlBackspace, true},
    {"ArrowUp", keys::kUp, kNone, true},
    {"ArrowDown", keys::kDown, kNone, true},
    {"ArrowLeft", keys::kLeft, keys::kCtrlLeft, true},
    {"ArrowRight", keys::kRight, keys::kCtrlRight, true},
    {"Insert", keys::kInsert, kNone, true},
    {"Delete", keys::kDelete, kNone, true},
    {"Home", keys::kHome, keys::kCtrlHome, false},
    {"End", keys::kEnd, keys::kCtrlEnd, false},
    {"PageUp", keys::kPageUp, keys::kCtrlPageUp, false},
    {"PageDown", keys::kPageDown, keys::kCtrlPageDown, false},
    {"Esc", keys::kEsc, kNone, true},  // older browsers' names
    {"Del", keys::kDelete, kNone, true},
}};

std::optional<BrowserKey> FunctionKeyFromName(std::string_view key, BrowserModifiers mods) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return std::nullopt;
  int n = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 10) return std::nullopt;  // F11 and F12 only exist for INT 16h/10h
  const Modifier modifier = mods.alt     ? Modifier::kAlt
                            : mods.ctrl  ? Modifier::kCtrl
                            : mods.shift ? Modifier::kShift
                                         : Modifier::kNone;
  const KeyCode code = keys::FunctionKey(n, modifier);
  // F1 and F10 are the program's own (help, calculate); the others are the browser's.
  return BrowserKey{code, modifier == Modifier::kNone && (n == 1 || n == 10)};
}

}  // namespace

std::optional<KeyCode> KeyForTypedCharacter(char32_t character) {
  if (character < keys::kFirstTextCharacter) return std::nullopt;
  if (character < 0x80) return UsKeyFor(static_cast<uint8_t>(character));
  const auto code = Cp437FromUnicode(character);
  if (!code || *code < keys::kFirstTextCharacter) return std::nullopt;
  return KeyCode{*code, 0};  // typed with Alt and the keypad: no key's scan code
}

std::optional<BrowserKey> KeyFromBrowser(std::string_view key, BrowserModifiers mods) {
  if (mods.meta) return std::nullopt;  // the system's and the browser's shortcuts
  for (const NamedKey& named : kNamedKeys) {
    if (key != named.name) continue;
    if (named.name == "Tab" && mods.shift) return BrowserKey{keys::kShiftTab, true};
    if (mods.ctrl && !mods.alt) {
      if (named.with_ctrl == kNone) return std::nullopt;
      // Ctrl-Left and Ctrl-Right move by words in the field; the other
      // Ctrl combinations stay the browser's.
      return BrowserKey{named.with_ctrl,
                        named.with_ctrl == keys::kCtrlLeft || named.with_ctrl == keys::kCtrlRight};
    }
    if (mods.alt) return std::nullopt;
    return BrowserKey{named.plain, named.program_key};
  }
  if (auto f = FunctionKeyFromName(key, mods)) return f;

  // A key that types a character: the browser gives it as the text itself.
  std::size_t i = 0;
  const auto u = key.empty() ? std::nullopt : DecodeUtf8(key, &i);
  if (!u || i != key.size()) return std::nullopt;  // "Shift", "Unidentified", "Dead"...
  // Ctrl and Alt together are AltGr on most European layouts: the character typed.
  if (mods.ctrl != mods.alt && (*u < 0x20 || *u >= 0x7F)) return std::nullopt;
  if (mods.ctrl && !mods.alt) {
    const auto code = CtrlKey(static_cast<uint8_t>(*u));
    if (!code) return std::nullopt;
    // Ctrl-Y empties the field; Ctrl-C, Ctrl-V and the rest stay the browser's.
    return BrowserKey{*code, *code == keys::kCtrlY};
  }
  if (mods.alt && !mods.ctrl) {
    const auto code = AltKey(static_cast<uint8_t>(*u));
    if (!code) return std::nullopt;
    return BrowserKey{*code, false};
  }
  const auto typed = KeyForTypedCharacter(*u);
  if (!typed) return std::nullopt;
  return BrowserKey{*typed, true};
}

std::optional<KeyCode> KeyForButton(std::string_view name) {
  if (name == "Enter") return keys::kEnter;
  if (name == "Tab") return keys::kTab;
  if (name == "Esc") return keys::kEsc;
  if (name == "F1") return keys::kF1;
  if (name == "F10") return keys::kF10;
  if (name == "Backspace") return keys::kBackspace;  // the phone keyboard's delete
  return std::nullopt;
}

}  // namespace pc
