/*
 * Resets the screen layer first, then gives the application's own globals their starting values,
 * with the text tables enciphered again for another start-up.
 */
#include "app/app_state.h"

#include "app/calculation_log.h"
#include "app/main_program.h"
#include "app/result_display.h"
#include "app/text_tables.h"
#include "screen/screen_state.h"

namespace lm {

void ResetAppState() {
  ResetScreenState();
  DebugMode = false;
  LogActive = false;
  ExitAnswer = 'Y';
  LogDir.clear();
  LogBaseName = String255();
  LogExt = String255();
  DialogBackup = ScreenImage{};
  ResetTextTables();
}

}  // namespace lm
