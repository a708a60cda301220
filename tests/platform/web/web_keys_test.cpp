/*
 * Checks the step from browser input to BIOS keys. KeyFromBrowser takes a key name with its
 * modifiers and gives a code with a program_key flag, or nothing; KeyForTypedCharacter and
 * KeyForButton give a bare code or nothing, for text and for on-screen buttons. The tables repeat
 * key names under different modifiers, since these can change the code, the flag, or whether there
 * is a key at all.
 */
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace pc {
namespace {

using keys::Modifier;

constexpr BrowserModifiers kPlain{};
constexpr BrowserModifiers kShift{.shift = true};
constexpr BrowserModifiers kCtrl{.ctrl = true};
constexpr BrowserModifiers kAlt{.alt = true};
// AltGr arrives as Ctrl and Alt together, so the pair must count as typing: "@" with it gives the
// plain key for '@', while "x" with Alt alone gives the Alt code.
constexpr BrowserModifiers kAltGr{.ctrl = true, .alt = true};
constexpr BrowserModifiers kMeta{.meta = true};

struct Case {
  const char* key;
  BrowserModifiers mods;
  KeyCode code;
  // False leaves the key to the browser, but a code is expected either way: Ctrl+Y is true and
  // Ctrl+C false, and both have one.
  bool program_key;
};

TEST(WebKeys, BrowserKeysBecomeBiosKeys) {
  const Case cases[] = {
      {"Enter", kPlain, keys::kEnter, true},
      {"Enter", kCtrl, keys::kCtrlEnter, false},
      {"Escape", kPlain, keys::kEsc, true},
      {"Tab", kPlain, keys::kTab, true},
      {"Tab", kShift, keys::kShiftTab, true},
      {"Backspace", kPlain, keys::kBackspace, true},
      {"ArrowUp", kPlain, keys::kUp, true},
      {"ArrowDown", kShift, keys::kDown, true},
      {"ArrowLeft", kPlain, keys::kLeft, true},
      {"ArrowLeft", kCtrl, keys::kCtrlLeft, true},
      {"ArrowRight", kCtrl, keys::kCtrlRight, true},
      {"Insert", kPlain, keys::kInsert, true},
      {"Delete", kPlain, keys::kDelete, true},
      // Keys the program ignores reach it, and the browser keeps them.
      {"Home", kPlain, keys::kHome, false},
      {"PageDown", kCtrl, keys::kCtrlPageDown, false},
      {"F1", kPlain, keys::kF1, true},
      {"F10", kPlain, keys::kF10, true},
      {"F5", kPlain, keys::FunctionKey(5), false},
      {"F1", kShift, keys::FunctionKey(1, Modifier::kShift), false},
      {"F10", kCtrl, keys::FunctionKey(10, Modifier::kCtrl), false},
      {"F2", kAlt, keys::FunctionKey(2, Modifier::kAlt), false},
      // Typed characters, in the user's layout, on their US keys.
      {"a", kPlain, UsKeyFor('a'), true},
      {"A", kShift, UsKeyFor('A'), true},
      {" ", kPlain, keys::kSpace, true},
      {"@", kAltGr, UsKeyFor('@'), true},
      {"\xC3\xA9", kPlain, {0x82, 0}, true},  // é: CP437 82h, typed on the keypad
      {"y", kCtrl, keys::kCtrlY, true},
      {"Y", kCtrl, keys::kCtrlY, true},
      {"c", kCtrl, *CtrlKey('c'), false},  // copy stays the browser's
      {"x", kAlt, *AltKey('x'), false},
      {"1", kAlt, *AltKey('1'), false},
  };
  for (const Case& c : cases) {
    const auto key = KeyFromBrowser(c.key, c.mods);
    ASSERT_TRUE(key.has_value()) << c.key;
    EXPECT_EQ(key->code, c.code) << c.key;
    EXPECT_EQ(key->program_key, c.program_key) << c.key;
  }
}

TEST(WebKeys, KeysTheBiosDoesNotReportGiveNothing) {
  // The modifier can be the whole reason for a refusal: Enter has a code when plain or with Ctrl,
  // and none with Meta; Escape has one when plain and none with Ctrl.
  const std::pair<const char*, BrowserModifiers> cases[] = {
      {"F11", kPlain},
      {"F12", kPlain},
      {"Shift", kShift},
      {"Control", kCtrl},
      {"Unidentified", kPlain},
      {"Dead", kPlain},
      {"Process", kPlain},
      {"", kPlain},
      {"c", kMeta},
      {"Enter", kMeta},
      {"Escape", kCtrl},
      {"1", kCtrl},
      {"\xE2\x82\xAC", kPlain},  // € has no CP437 code
      {"\x01", kPlain},          // a control character is never text
      {"\xC3", kPlain},          // broken UTF-8
      {"ab", kPlain},
  };
  for (const auto& [key, mods] : cases) {
    // The quotes make the empty key name visible in a failure message.
    EXPECT_FALSE(KeyFromBrowser(key, mods).has_value()) << '"' << key << '"';
  }
}

TEST(WebKeys, TypedTextIsCp437AndNeverAControlCode) {
  EXPECT_EQ(KeyForTypedCharacter(U'R'), UsKeyFor('R'));
  // A character beyond ASCII carries its CP437 code with 0 as the second value, where 'R' gets the
  // full code of its US key.
  EXPECT_EQ(KeyForTypedCharacter(U'\u00F1'), (KeyCode{0xA4, 0}));  // ñ
  EXPECT_EQ(KeyForTypedCharacter(U'\u2665'), std::nullopt);        // ♥ is CP437 03h: below 20h
  EXPECT_EQ(KeyForTypedCharacter(U'\n'), std::nullopt);
  EXPECT_EQ(KeyForTypedCharacter(U'\u4E2D'), std::nullopt);
}

TEST(WebKeys, OnScreenButtons) {
  EXPECT_EQ(KeyForButton("Enter"), keys::kEnter);
  EXPECT_EQ(KeyForButton("Tab"), keys::kTab);
  EXPECT_EQ(KeyForButton("F1"), keys::kF1);
  EXPECT_EQ(KeyForButton("F10"), keys::kF10);
  EXPECT_EQ(KeyForButton("Esc"), keys::kEsc);
  EXPECT_EQ(KeyForButton("Backspace"), keys::kBackspace);
  // F2 is refused as a button name only; KeyFromBrowser has a code for it with Alt.
  EXPECT_EQ(KeyForButton("F2"), std::nullopt);
}

}  // namespace
}  // namespace pc
