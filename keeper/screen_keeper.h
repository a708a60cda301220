// The screen keeper: the DOS screen, video mode, page and cursor saved at
// start and put back at every end of the program.
#pragma once

#include <cstdint>

namespace lm {

inline constexpr uint32_t kDosScreenBytes = 16384;

extern uint8_t* DosScreenCopy;  // reserved at start, never released
extern uint8_t ScreenSaved;
extern uint16_t DosVideoSegment;
extern uint8_t DosVideoMode;
extern uint8_t DosVideoPage;
extern uint16_t DosCursorPos;    // row high, column low, from 0
extern uint16_t DosCursorShape;  // start line high, end line low
extern uint8_t RestorePending;

// Ends the program with its message when less than 16384 bytes are free.
void KeeperStartup();
void SaveDosScreen();
void RestoreDosScreen();
void KeeperExit();

}  // namespace lm
