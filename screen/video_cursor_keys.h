// The video mode, the text cursor (1-based positions) and the keys.
#pragma once

#include <cstdint>

namespace lm {

// The character code and the scan code of one key, as the BIOS gives them.
struct KeyEvent {
  uint8_t character = 0;
  uint8_t scan = 0;
};

struct CursorShape {
  uint8_t start = 6;
  uint8_t end = 7;
};

// The shape DOS left, recorded once by InitTextScreen.
extern CursorShape StartupCursorShape;
void InitTextScreen();

// Cursor styles for SelectCursor.
enum : uint8_t {
  kCursorUnderline = 0,  // insert mode
  kCursorStartup = 1,    // the shape DOS left
  kCursorHidden = 2,
  kCursorBlock = 3,  // overwrite mode
};

uint8_t GetVideoMode();
void SetVideoMode(uint8_t mode);
void GetCursorShape(uint8_t& start, uint8_t& end);
void SetCursorShape(uint8_t start, uint8_t end);
uint8_t CursorColumn();
uint8_t CursorRow();
void SetCursorPos(uint8_t column, uint8_t row);
void SelectCursor(uint8_t style);
// True with the next key's codes, the key left waiting; false, and the
// outputs untouched, when no key waits.
bool PeekKey(KeyEvent& key);
// The next key, removed; waits for one.
void ReadKeyEvent(KeyEvent& key);

}  // namespace lm
