/*
 * Edits a line of text through a window that scrolls when the text is longer than the field.
 * EditField works on a copy: a first loop waits for a key without taking it, a second reads and
 * applies keys one by one and redraws after each, and the caller's text is replaced only by a key
 * that accepts the edit. Window and the screen cursor hold the same place in two forms, so a step
 * of position is followed by StepRight or StepLeft.
 */
#include "form/field_editor.h"

#include "platform/pc/bios/bios_keys.h"
#include "screen/video_cursor_keys.h"
#include "support/console.h"
#include "support/exit_chain.h"
#include "support/text_helpers.h"

namespace lm {
namespace {

using namespace pc::keys;

bool IsKey(const KeyEvent& key, pc::KeyCode code) {
  return key.character == code.character && key.scan == code.scan;
}

// The field's window on the text: characters first to last - 1 are visible,
// `last` is the always-blank cell. Room for 256: a full 255-character text
// with the cursor behind it puts last at 256.
struct Window {
  int position = 1;
  int first = 1;
  int last = 1;
};

// Call after raising position. At width 10, moving from 10 to 11 passes last, so the window
// becomes 2 to 11 and the cursor stays in the final cell; otherwise only the cursor moves.
void StepRight(Window& w) {
  if (w.position > w.last) {
    ++w.first;
    ++w.last;
  } else {
    SetCursorPos(static_cast<uint8_t>(CursorColumn() + 1), CursorRow());
  }
}

// Call after lowering position; at the left edge the window scrolls back and the cursor stays in
// the first cell.
void StepLeft(Window& w) {
  if (w.position < w.first) {
    --w.first;
    --w.last;
  } else {
    SetCursorPos(static_cast<uint8_t>(CursorColumn() - 1), CursorRow());
  }
}

[[noreturn]] void PlacementFailure() {
  WriteOutput("\r");
  WriteOutputLine("Position out of range.");
  WriteOutputLine("Program terminated.");
  Halt(1);
}

}  // namespace

void FieldEditor::Help() {}
void FieldEditor::Idle() {}

void FieldEditor::ShowField(uint8_t column, uint8_t row, const String255& text, int first,
                            uint8_t width, Attribute attr) {
  // One character less than the width, so at least one blank follows and wipes what a longer text
  // left there.
  const String255 shown = Copy(text, first, width - 1);
  WriteAt(column, row, shown + RepeatChar(' ', width - shown.Length()), attr);
}

void FieldEditor::SaveCursorPos() {
  SavedColumn = CursorColumn();
  SavedRow = CursorRow();
}

void FieldEditor::RestoreCursorPos() {
  SetCursorPos(SavedColumn, SavedRow);
}

void FieldEditor::AwaitKey() {
  KeyEvent key;
  // Idle runs at least once even if a key is already waiting. The key is only looked at, so the
  // caller still has to read it.
  do {
    Idle();
  } while (!PeekKey(key));
}

void FieldEditor::EditField(uint8_t column, uint8_t row, String255& text, uint8_t maxLength,
                            uint8_t width, Attribute highlightAttr, Attribute normalAttr,
                            uint8_t& exitKey) {
  // The last cell must be on the screen: with 80 columns, column 71 and width 10 end at 80 and
  // fit, column 72 does not.
  if (column + width - 1 > ScreenWidth()) PlacementFailure();

  String255 work = text;
  bool insert = true;
  bool leave = false;
  uint8_t shapeStart = 0, shapeEnd = 0;
  GetCursorShape(shapeStart, shapeEnd);
  SelectCursor(kCursorUnderline);

  // Entered: the text in the highlight colour, the cursor on its first cell.
  WriteAt(column, row, RepeatChar(' ', width), normalAttr);
  WriteAt(column, row, Copy(text, 1, width - 1), highlightAttr);
  SetCursorPos(column, row);
  Window w{1, 1, width};

  // The first key: only Idle and F1 are served until a key waits; a
  // printable first key replaces the whole text, like a selection.
  KeyEvent key;
  for (;;) {
    Idle();
    if (PeekKey(key) && IsKey(key, kF1)) {
      // F1 is taken out of the queue here, or the test below would see it and end the wait.
      ReadKeyEvent(key);
      Help();
    }
    if (PeekKey(key)) break;
  }
  // The key itself is still queued; the main loop reads it and puts it into the emptied text at
  // position 1.
  if (key.character >= kFirstTextCharacter) work = String255();

  for (;;) {
    AwaitKey();
    ReadKeyEvent(key);
    if (IsKey(key, kTab)) {
      // Tab becomes Down before any test, so it obeys LeaveOnDown and reports the same exit key.
      key = {kDown.character, kDown.scan};
    } else if (IsKey(key, kShiftTab)) {
      key = {kUp.character, kUp.scan};
    }

    if (key.character == kCharCtrlY) {
      work = String255();
      w = {1, 1, width};
      SetCursorPos(column, row);
    } else if (key.character >= kFirstTextCharacter) {
      // Behind a full text typing is dropped. Inside one, insert mode pushes the last character
      // off: with maxLength 5, X typed at position 2 turns ABCDE into AXBCD.
      if (w.position <= maxLength) {
        if (insert) {
          Insert(RepeatChar(key.character, 1), work, w.position);
          work.Truncate(maxLength);
        } else if (w.position == work.Length() + 1) {
          // At the end of the text there is no character to overwrite, so it grows by one.
          work.Push(key.character);
        } else {
          work.SetAt(w.position, key.character);
        }
        ++w.position;
        StepRight(w);
      }
    } else if (IsKey(key, kBackspace)) {
      if (w.position > 1) {
        Delete(work, w.position - 1, 1);
        --w.position;
        StepLeft(w);
      }
    } else if (key.character == 0) {
      switch (key.scan) {
        case kScanF1: {
          // Help may move the cursor, which would then no longer match w.position.
          const uint8_t c = CursorColumn(), r = CursorRow();
          Help();
          SetCursorPos(c, r);
          break;
        }
        case kScanF10:
          leave = true;
          break;
        case kScanLeft:
          if (w.position > 1) {
            --w.position;
            StepLeft(w);
          }
          break;
        case kScanRight:
          // Right may go one place past the last character, where typing appends, but no further.
          if (w.position <= work.Length()) {
            ++w.position;
            StepRight(w);
          }
          break;
        case kScanUp:
          if (LeaveOnUp == 1) leave = true;
          break;
        case kScanDown:
          if (LeaveOnDown == 1) leave = true;
          break;
        case kScanInsert:
          insert = !insert;
          SelectCursor(insert ? kCursorUnderline : kCursorBlock);
          break;
        case kScanDelete:
          if (w.position <= work.Length()) Delete(work, w.position, 1);
          break;
        default:
          break;
      }
    }
    // Also runs for the key that ends the edit, so the highlight is gone after the first key
    // whatever it was.
    ShowField(column, row, work, w.first, width, normalAttr);
    if (key.character == kExitEnter || key.character == kExitEsc || leave) break;
  }

  if (leave) {
    // For Tab and Shift-Tab this is the scan code of the arrow put in their place.
    exitKey = key.scan;
    text = work;
  } else if (key.character == kExitEnter) {
    exitKey = kExitEnter;
    text = work;
  } else {
    exitKey = kExitEsc;
    // The redraw in the loop showed the edited copy; this brings the unchanged text back.
    ShowField(column, row, text, 1, width, normalAttr);
  }
  SetCursorShape(shapeStart, shapeEnd);
}

}  // namespace lm
