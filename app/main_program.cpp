/*
 * Draws the main screen, then loops between the name form and either a calculation or the exit
 * dialog until ExitAnswer is 'T'. The log is opened before the main screen is drawn, and the
 * tables are deciphered before the screen and the fields read them. Both dialogs save the screen
 * in DialogBackup and put it back before the loop goes on.
 */
#include "app/main_program.h"

#include "app/calculation_log.h"
#include "app/love_form.h"
#include "app/result_display.h"
#include "app/text_tables.h"
#include "platform/pc/bios/bios_keys.h"
#include "screen/boxes.h"
#include "screen/video_cursor_keys.h"
#include "support/exit_chain.h"
#include "support/text_helpers.h"

namespace lm {

bool DebugMode = false;
bool LogActive = false;
char ExitAnswer = 'Y';

namespace {

constexpr const char* kTitle = "BERAPA KADAR CINTA KAMU DAN DOSKI ?";

void DrawMainScreen() {
  const String255 bar = RepeatChar(' ', 80);
  WriteAt(1, 1, bar, MakeAttribute(7, 7));
  WriteAt(1, 25, bar, MakeAttribute(7, 7));
  WriteAt(5, 25, "Help", MakeAttribute(0, 7));
  WriteAt(15, 25, "Exit", MakeAttribute(0, 7));
  DrawBox(1, 2, 78, 21, 2, MakeAttribute(15, 1), MakeAttribute(15, 1), 0);
  for (int i = 1; i <= 17; ++i) {
    WriteAt(5, static_cast<uint8_t>(i + 5), DecorLines[i], MakeAttribute(14, 3));
  }
  // Centred on 80 columns whatever the screen width.
  const String255 title = kTitle;
  // The title's 35 characters leave 45 columns, so 22 stay blank before it and it starts in column
  // 23.
  WriteAt(static_cast<uint8_t>((80 - title.Length()) / 2 + 1), 4, title, MakeAttribute(15, 1));
  DrawBox(44, 6, 30, 14, 1, MakeAttribute(0, 7), MakeAttribute(15, 7), 1);
  WriteAt(46, 8, "Ketik nama Kamu :", MakeAttribute(0, 7));
  WriteAt(46, 12, "Ketik nama Doi :", MakeAttribute(0, 7));
  for (int i = 1; i <= 4; ++i) {
    WriteAt(46, static_cast<uint8_t>(15 + i), NoteLines[i], MakeAttribute(15, 7));
  }
}

void ExitDialog(LoveForm& form) {
  SaveScreen(DialogBackup);
  DrawBox(25, 11, 30, 3, 5, MakeAttribute(15, 4), MakeAttribute(15, 4), 1);
  WriteAt(29, 13, "Kembali ke DOS ? (Y/T)", MakeAttribute(15, 4));
  SetCursorPos(52, 13);
  DrawKeyBar(8);
  for (bool decided = false; !decided;) {
    KeyEvent key;
    WaitForKey(form, key);
    // Upper case lets y and t answer too; a key that is none of the four keeps the dialog waiting.
    switch (UpperCaseCopy(RepeatChar(key.character, 1)).At(1)) {
      case 'Y':
      case pc::keys::kCharEnter:
        // The key says whether to leave and ExitAnswer whether to stay, so a yes is stored as 'T'.
        ExitAnswer = 'T';
        decided = true;
        break;
      case 'T':
      case pc::keys::kCharEsc:
        ExitAnswer = 'Y';
        decided = true;
        break;
      default:
        break;
    }
  }
  RestoreScreen(DialogBackup);
}

}  // namespace

void LoveMeterMain(const HostPath& firstArgument) {
  DebugMode = UpperCaseCopy(String255(firstArgument)) == String255("/DEBUG");
  // /DEBUG, in upper or lower case, is a switch and not the name of a log.
  LogActive = !firstArgument.empty() && !DebugMode;
  if (LogActive) OpenLog(firstArgument);

  const uint8_t mode = GetVideoMode();
  // Modes 2, 3 and 7 are the 80-column text modes; a start in another mode changes to 3.
  if (mode != 2 && mode != 3 && mode != 7) SetVideoMode(3);
  DecipherTables();

  static LoveForm form;  // the program's one form, alive until the end
  // The static object outlives a run, so a repeated start in one process assigns a new form before
  // it adds the fields.
  form = LoveForm();
  DrawMainScreen();
  form.SetColors(MakeAttribute(15, 4), MakeAttribute(15, 0));
  form.AddField(46, 10, 255, 28, DefaultName1);
  form.AddField(46, 14, 255, 28, DefaultName2);
  ExitAnswer = 'Y';
  if (LogActive) ShowLogName();

  while (ExitAnswer != 'T') {
    DrawKeyBar(4);
    if (LogActive && IsPlainFile(LogBaseName)) ShowDiskFree(true);
    // Must follow ShowLogName, as the warning takes the name's place on row 1.
    if (LogActive && LogLostRecords()) ShowLogWriteFailure();
    form.RunForm();
    if (form.LastKey() == kExitEsc) {
      ExitDialog(form);
    } else {
      RunCalculation(form, LogActive);
    }
  }
  if (LogActive) CloseLog();
  Halt(0);
}

}  // namespace lm
