// BIOS codes of the keys the tests press.
#pragma once

#include "platform/bios_keyboard.h"

namespace lmtest {

inline constexpr pc::KeyCode kEnter{0x0D, 0x1C};
inline constexpr pc::KeyCode kEsc{0x1B, 0x01};
inline constexpr pc::KeyCode kTab{0x09, 0x0F};
inline constexpr pc::KeyCode kShiftTab{0x00, 0x0F};
inline constexpr pc::KeyCode kBackspace{0x08, 0x0E};
inline constexpr pc::KeyCode kCtrlH{0x08, 0x23};
inline constexpr pc::KeyCode kCtrlI{0x09, 0x17};
inline constexpr pc::KeyCode kCtrlY{0x19, 0x15};
inline constexpr pc::KeyCode kF1{0x00, 0x3B};
inline constexpr pc::KeyCode kF10{0x00, 0x44};
inline constexpr pc::KeyCode kUp{0x00, 0x48};
inline constexpr pc::KeyCode kDown{0x00, 0x50};
inline constexpr pc::KeyCode kLeft{0x00, 0x4B};
inline constexpr pc::KeyCode kRight{0x00, 0x4D};
inline constexpr pc::KeyCode kIns{0x00, 0x52};
inline constexpr pc::KeyCode kDel{0x00, 0x53};
inline constexpr pc::KeyCode kSpace{0x20, 0x39};

}  // namespace lmtest
