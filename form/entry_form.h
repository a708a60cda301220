// EntryForm: up to 20 one-line fields, edited one at a time with the field
// editor and moved through with Enter, Up, Down, Tab and Shift-Tab; left
// with Enter on the last field, F10, or Esc (which puts every text back).
#pragma once

#include <array>
#include <cstdint>

#include "form/field_editor.h"

namespace lm {

inline constexpr uint8_t kMaxFields = 20;

class EntryForm : public FieldEditor {
 public:
  EntryForm();

  // Ignored once 20 fields are in the form; makes no other test.
  void AddField(uint8_t column, uint8_t row, uint8_t maxLength, uint8_t width,
                const String255& text);
  void SetColors(Attribute highlight, Attribute normal);
  void RunForm();
  // 13 (Enter on the last field), 27 (Esc) or 68 (F10) after RunForm.
  uint8_t LastKey() const { return ExitKey; }
  // A copy of field i's text for i from 1 to 20, the empty text otherwise.
  String255 FieldText(uint8_t i) const;

  Attribute HighlightAttr;
  Attribute NormalAttr;
  uint8_t FieldCount;
  // Indexed 1 to 20; entry 0 is not used.
  std::array<uint8_t, kMaxFields + 1> Columns{};
  std::array<uint8_t, kMaxFields + 1> Rows{};
  std::array<uint8_t, kMaxFields + 1> MaxLengths{};
  std::array<uint8_t, kMaxFields + 1> Widths{};
  std::array<String255, kMaxFields + 1> Texts{};
  uint8_t ExitKey = 0;
};

}  // namespace lm
