// The application's form: an EntryForm whose Help is the help dialog and
// whose Idle is the clock in the top right corner.
#pragma once

#include <cstdint>

#include "form/entry_form.h"
#include "screen/video_cursor_keys.h"

namespace lm {

class LoveForm : public EntryForm {
 public:
  void Help() override;
  void Idle() override;
};

// "F1" and "Esc" at the bottom left in foreground f on grey.
void DrawKeyBar(uint8_t foreground);
// The time of day as HH:MM:SS with leading zeros.
String255 ClockText(int hour, int minute, int second);
// Every wait of the application: Idle, then a look at the keyboard, until a
// key waits; then the key is taken.
void WaitForKey(FieldEditor& form, KeyEvent& key);

}  // namespace lm
