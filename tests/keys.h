// The keys the tests press, by the names of the BIOS keyboard's vocabulary.
#pragma once

#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/bios/bios_keys.h"

namespace lmtest {

using pc::keys::kBackspace;
using pc::keys::kCtrlY;
using pc::keys::kDown;
using pc::keys::kEnter;
using pc::keys::kEsc;
using pc::keys::kF1;
using pc::keys::kF10;
using pc::keys::kLeft;
using pc::keys::kRight;
using pc::keys::kShiftTab;
using pc::keys::kSpace;
using pc::keys::kTab;
using pc::keys::kUp;
inline constexpr pc::KeyCode kIns = pc::keys::kInsert;
inline constexpr pc::KeyCode kDel = pc::keys::kDelete;
// Ctrl-H and Ctrl-I type Backspace's and Tab's characters with their own
// letters' scan codes.
inline const pc::KeyCode kCtrlH = pc::ControlKey(0x08);
inline const pc::KeyCode kCtrlI = pc::ControlKey(0x09);

}  // namespace lmtest
