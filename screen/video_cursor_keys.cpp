/*
 * Wraps the BIOS video and keyboard calls for the screen code. Cursor positions count from 1 here
 * and from 0 in the BIOS, so they are converted on the way in and out, always for the active page.
 * InitTextScreen must run before anything changes the cursor shape, or SelectCursor cannot bring
 * back the shape found at the start.
 */
#include "screen/video_cursor_keys.h"

#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/bios/bios_video.h"

namespace lm {

CursorShape StartupCursorShape;

void InitTextScreen() {
  GetCursorShape(StartupCursorShape.start, StartupCursorShape.end);
}

uint8_t GetVideoMode() {
  return pc::bios::GetVideoState().mode;
}

void SetVideoMode(uint8_t mode) {
  pc::bios::SetVideoMode(mode);
}

void GetCursorShape(uint8_t& start, uint8_t& end) {
  const pc::bios::CursorInfo info = pc::bios::ReadCursor(pc::bios::GetVideoState().active_page);
  start = info.start_line;
  end = info.end_line;
}

void SetCursorShape(uint8_t start, uint8_t end) {
  pc::bios::SetCursorShape(start, end);
}

uint8_t CursorColumn() {
  return static_cast<uint8_t>(pc::bios::ReadCursor(pc::bios::GetVideoState().active_page).column +
                              1);
}

uint8_t CursorRow() {
  return static_cast<uint8_t>(pc::bios::ReadCursor(pc::bios::GetVideoState().active_page).row + 1);
}

void SetCursorPos(uint8_t column, uint8_t row) {
  // The BIOS call takes the row before the column. A 0 for either would wrap to 255.
  pc::bios::SetCursorPosition(pc::bios::GetVideoState().active_page, static_cast<uint8_t>(row - 1),
                              static_cast<uint8_t>(column - 1));
}

void SelectCursor(uint8_t style) {
  switch (style) {
    case kCursorUnderline:
      // The monochrome cell is 14 lines high, the colour cell 8.
      if (GetVideoMode() > 6) {
        SetCursorShape(11, 12);
      } else {
        SetCursorShape(6, 7);
      }
      break;
    case kCursorStartup:
      SetCursorShape(StartupCursorShape.start, StartupCursorShape.end);
      break;
    case kCursorHidden:
      // The start line lies after the end line, which leaves no lines to show.
      SetCursorShape(12, 0);
      break;
    case kCursorBlock:
      SetCursorShape(0, 12);
      break;
    // An unknown style leaves the cursor as it is.
    default:
      break;
  }
}

bool PeekKey(KeyEvent& key) {
  // The key stays queued, so a ReadKeyEvent must follow to take it.
  const auto waiting = pc::bios::PeekKey();
  if (!waiting) return false;
  key.character = waiting->character;
  key.scan = waiting->scan;
  return true;
}

void ReadKeyEvent(KeyEvent& key) {
  const pc::KeyCode code = pc::bios::ReadKey();
  key.character = code.character;
  key.scan = code.scan;
}

}  // namespace lm
