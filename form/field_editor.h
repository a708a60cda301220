// FieldEditor: edits one line of text in a field at a fixed place of the
// text screen. The base of the form class tree; its virtual operations are
// the hooks the application plugs into: EditField, Help (F1) and Idle
// (called before every look at the keyboard while waiting), in that order.
#pragma once

#include <cstdint>

#include "platform/pc/bios/bios_keys.h"
#include "screen/text_output.h"
#include "support/counted_string.h"

namespace lm {

// Exit keys of an edit: Enter and Esc by character, the others by scan code.
inline constexpr uint8_t kExitEnter = pc::keys::kCharEnter;  // 13
inline constexpr uint8_t kExitEsc = pc::keys::kCharEsc;      // 27
inline constexpr uint8_t kExitF10 = pc::keys::kScanF10;      // 68
inline constexpr uint8_t kExitUp = pc::keys::kScanUp;        // 72
inline constexpr uint8_t kExitDown = pc::keys::kScanDown;    // 80

class FieldEditor {
 public:
  // The text changes only when the edit ends with Enter, F10, Up or Down;
  // exitKey is 13, 27, 68, 72 or 80.
  virtual void EditField(uint8_t column, uint8_t row, String255& text, uint8_t maxLength,
                         uint8_t width, Attribute highlightAttr, Attribute normalAttr,
                         uint8_t& exitKey);
  virtual void Help();
  virtual void Idle();

  // Characters first to first + width - 2 of text, then blanks to width cells.
  void ShowField(uint8_t column, uint8_t row, const String255& text, int first, uint8_t width,
                 Attribute attr);
  void SaveCursorPos();
  void RestoreCursorPos();

  uint8_t LeaveOnUp = 0;
  uint8_t LeaveOnDown = 0;
  uint8_t SavedColumn = 0;
  uint8_t SavedRow = 0;

 private:
  // Waits for a key, calling Idle before every look.
  void AwaitKey();
};

}  // namespace lm
