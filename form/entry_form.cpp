/*
 * Runs a set of one-line fields as a ring, with the inherited EditField doing the typing. RunForm
 * draws the fields, then edits one at a time; EditField stores accepted text straight into Texts
 * and reports through ExitKey, which picks the next field or ends the loop. Fields are added
 * first, since FieldCount bounds drawing, wrap-around and undo.
 */
#include "form/entry_form.h"

namespace lm {

EntryForm::EntryForm()
    : HighlightAttr(MakeAttribute(15, 2)), NormalAttr(MakeAttribute(15, 1)), FieldCount(0) {
  const uint16_t width = ScreenWidth();
  for (int i = 1; i <= kMaxFields; ++i) {
    Columns[i] = 1;
    Rows[i] = static_cast<uint8_t>(i);
    // One less than the width, leaving a blank cell for the cursor behind a full text: 79
    // characters in 80 cells.
    MaxLengths[i] = static_cast<uint8_t>(width - 1);
    Widths[i] = static_cast<uint8_t>(width);
  }
  LeaveOnUp = 1;
  LeaveOnDown = 1;
}

void EntryForm::AddField(uint8_t column, uint8_t row, uint8_t maxLength, uint8_t width,
                         const String255& text) {
  if (FieldCount >= kMaxFields) return;
  const int n = ++FieldCount;
  Columns[n] = column;
  Rows[n] = row;
  MaxLengths[n] = maxLength;
  Widths[n] = width;
  Texts[n] = text;
}

void EntryForm::SetColors(Attribute highlight, Attribute normal) {
  HighlightAttr = highlight;
  NormalAttr = normal;
}

String255 EntryForm::FieldText(uint8_t i) const {
  return i >= 1 && i <= kMaxFields ? Texts[i] : String255();
}

void EntryForm::RunForm() {
  SaveCursorPos();
  // Taken before any editing, because fields left earlier with Enter or an arrow are already
  // stored in Texts when Esc comes.
  std::array<String255, kMaxFields + 1> copies;
  for (int i = 1; i <= FieldCount; ++i) {
    copies[i] = Texts[i];
    ShowField(Columns[i], Rows[i], Texts[i], 1, Widths[i], NormalAttr);
  }
  // A form without fields has nothing to edit and is finished at once.
  int current = 1;
  bool finished = FieldCount == 0;
  while (!finished) {
    const int c = current;
    EditField(Columns[c], Rows[c], Texts[c], MaxLengths[c], Widths[c], HighlightAttr, NormalAttr,
              ExitKey);
    switch (ExitKey) {
      case kExitEnter:
        if (c == FieldCount) {
          finished = true;
        } else {
          current = c + 1;
        }
        break;
      case kExitEsc:
        for (int i = 1; i <= FieldCount; ++i) {
          Texts[i] = copies[i];
          ShowField(Columns[i], Rows[i], Texts[i], 1, Widths[i], NormalAttr);
        }
        finished = true;
        break;
      case kExitUp:
        // Wraps around: with three fields, Up on 1 goes to 3 and Down on 3 goes to 1.
        current = c > 1 ? c - 1 : FieldCount;
        break;
      case kExitDown:
        current = c < FieldCount ? c + 1 : 1;
        break;
      case kExitF10:
        finished = true;
        break;
      default:
        break;
    }
  }
  RestoreCursorPos();
}

}  // namespace lm
