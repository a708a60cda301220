#include "platform/window/window_keys.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

using keys::FunctionKey;
using keys::Modifier;

TEST(WindowKeys, KeyEventsGiveTheBiosCodes) {
  struct Case {
    SDL_Keycode key;
    uint16_t mods;
    KeyCode want;
  } cases[] = {
      {SDLK_ESCAPE, KMOD_NONE, keys::kEsc},
      {SDLK_RETURN, KMOD_NONE, keys::kEnter},
      {SDLK_KP_ENTER, KMOD_NUM, keys::kEnter},
      {SDLK_RETURN, KMOD_LCTRL, keys::kCtrlEnter},
      {SDLK_TAB, KMOD_NONE, keys::kTab},
      {SDLK_TAB, KMOD_LSHIFT, keys::kShiftTab},
      {SDLK_BACKSPACE, KMOD_NONE, keys::kBackspace},
      {SDLK_BACKSPACE, KMOD_RCTRL, keys::kCtrlBackspace},
      {SDLK_y, KMOD_LCTRL, keys::kCtrlY},
      {SDLK_y, KMOD_LCTRL | KMOD_LSHIFT, keys::kCtrlY},
      {SDLK_a, KMOD_LCTRL, ControlKey(0x01)},
      {SDLK_UP, KMOD_NONE, keys::kUp},
      {SDLK_DOWN, KMOD_LSHIFT, keys::kDown},
      {SDLK_LEFT, KMOD_NONE, keys::kLeft},
      {SDLK_RIGHT, KMOD_NONE, keys::kRight},
      {SDLK_LEFT, KMOD_LCTRL, keys::kCtrlLeft},
      {SDLK_RIGHT, KMOD_RCTRL, keys::kCtrlRight},
      {SDLK_HOME, KMOD_NONE, keys::kHome},
      {SDLK_END, KMOD_NONE, keys::kEnd},
      {SDLK_HOME, KMOD_LCTRL, keys::kCtrlHome},
      {SDLK_END, KMOD_LCTRL, keys::kCtrlEnd},
      {SDLK_PAGEUP, KMOD_NONE, keys::kPageUp},
      {SDLK_PAGEDOWN, KMOD_LCTRL, keys::kCtrlPageDown},
      {SDLK_INSERT, KMOD_NONE, keys::kInsert},
      {SDLK_DELETE, KMOD_NONE, keys::kDelete},
      {SDLK_KP_8, KMOD_NONE, keys::kUp},  // the keypad without Num Lock
      {SDLK_KP_PERIOD, KMOD_NONE, keys::kDelete},
      {SDLK_F1, KMOD_NONE, keys::kF1},
      {SDLK_F10, KMOD_NONE, keys::kF10},
      {SDLK_F5, KMOD_LSHIFT, FunctionKey(5, Modifier::kShift)},
      {SDLK_F2, KMOD_LCTRL, FunctionKey(2, Modifier::kCtrl)},
      {SDLK_F10, KMOD_LALT, FunctionKey(10, Modifier::kAlt)},
      {SDLK_F3, KMOD_LALT | KMOD_LCTRL | KMOD_LSHIFT, FunctionKey(3, Modifier::kAlt)},
      {SDLK_1, KMOD_LALT, keys::kF1},
      {SDLK_0, KMOD_LALT, keys::kF10},
      {SDLK_x, KMOD_LALT, *AltKey('x')},
      {SDLK_5, KMOD_RALT, *AltKey('5')},
  };
  for (const Case& c : cases) {
    const auto got = BiosKeyForSdlKey(c.key, c.mods);
    ASSERT_TRUE(got.has_value()) << SDL_GetKeyName(c.key) << " mods " << c.mods;
    EXPECT_EQ(*got, c.want) << SDL_GetKeyName(c.key) << " mods " << c.mods;
  }
}

TEST(WindowKeys, KeysThatTypeComeAsTextNotAsKeyEvents) {
  // A plain or shifted letter, the keypad's digits with Num Lock, a key
  // typed with AltGr, and keys the PC lacks give no key of their own.
  struct Case {
    SDL_Keycode key;
    uint16_t mods;
  } cases[] = {{SDLK_a, KMOD_NONE},
               {SDLK_a, KMOD_LSHIFT},
               {SDLK_SPACE, KMOD_NONE},
               {SDLK_KP_8, KMOD_NUM},
               {SDLK_q, KMOD_MODE | KMOD_RALT},
               {SDLK_F11, KMOD_NONE},
               {SDLK_LSHIFT, KMOD_LSHIFT},
               {SDLK_UP, KMOD_LALT}};
  for (const Case& c : cases) {
    EXPECT_FALSE(BiosKeyForSdlKey(c.key, c.mods).has_value())
        << SDL_GetKeyName(c.key) << " mods " << c.mods;
  }
}

TEST(WindowKeys, TextBecomesCodePage437AndControlCodesAreDropped) {
  const std::vector<KeyCode> want = {
      UsKeyFor('R'), UsKeyFor(' '), {0x82, 0}, {0x0E, 0}, UsKeyFor('!')};
  // é is 82h, ♫ is 0Eh; the tab, CR, the euro sign (not in the code page)
  // and a broken sequence type nothing.
  EXPECT_EQ(BiosKeysForText("R \xC3\xA9\xE2\x99\xAB\t\r\xE2\x82\xAC\xC3!"), want);
  EXPECT_TRUE(BiosKeysForText("\x7F").empty());
}

TEST(WindowKeys, PastedTextTypesLineEndsAndTabsAndDropsOtherControlCodes) {
  const KeyCode r = UsKeyFor('R'), j = UsKeyFor('J');
  struct Case {
    std::string_view text;
    std::vector<KeyCode> want;
  } cases[] = {
      {"ROMEO\nJ",
       {r, UsKeyFor('O'), UsKeyFor('M'), UsKeyFor('E'), UsKeyFor('O'), keys::kEnter, j}},
      // CR LF is one line end; CR alone and LF alone are one each; a blank
      // line between is its own.
      {"R\r\nJ", {r, keys::kEnter, j}},
      {"R\r\r\nJ\n\n", {r, keys::kEnter, keys::kEnter, j, keys::kEnter, keys::kEnter}},
      {"R\rJ\n", {r, keys::kEnter, j, keys::kEnter}},
      // A tab is Tab; Esc, Backspace, a bell and DEL type nothing.
      {"R\tJ", {r, keys::kTab, j}},
      {"\x1b[A\b\a\x7FR", {UsKeyFor('['), UsKeyFor('A'), r}},
      // Beyond ASCII as code page 437, across a line end.
      {"\xC3\xA9\n\xC3\xA9", {{0x82, 0}, keys::kEnter, {0x82, 0}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(BiosKeysForPaste(c.text), c.want) << c.text;
}

TEST(WindowKeys, CtrlVAndShiftInsertAreTheWindowsPaste) {
  EXPECT_TRUE(IsPasteKey(SDLK_v, KMOD_LCTRL));
  EXPECT_TRUE(IsPasteKey(SDLK_v, KMOD_RCTRL | KMOD_LSHIFT));
  EXPECT_TRUE(IsPasteKey(SDLK_INSERT, KMOD_LSHIFT));
  EXPECT_TRUE(IsPasteKey(SDLK_KP_0, KMOD_LSHIFT));  // the keypad's Insert, Num Lock off
  EXPECT_FALSE(IsPasteKey(SDLK_KP_0, KMOD_LSHIFT | KMOD_NUM));
  EXPECT_FALSE(IsPasteKey(SDLK_v, KMOD_NONE));
  EXPECT_FALSE(IsPasteKey(SDLK_v, KMOD_LCTRL | KMOD_LALT));
  EXPECT_FALSE(IsPasteKey(SDLK_INSERT, KMOD_NONE));
  EXPECT_FALSE(IsPasteKey(SDLK_INSERT, KMOD_LCTRL | KMOD_LSHIFT));
}

TEST(WindowKeys, AltEnterIsTheWindowsOwn) {
  EXPECT_TRUE(IsFullScreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(IsFullScreenToggle(SDLK_KP_ENTER, KMOD_RALT));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_RETURN, KMOD_LALT | KMOD_LCTRL));
}

}  // namespace
}  // namespace pc
