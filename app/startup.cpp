#include "app/startup.h"

#include "app/main_program.h"
#include "intro/intro_sequence.h"
#include "keeper/exit_notice.h"
#include "keeper/screen_keeper.h"
#include "screen/video_cursor_keys.h"
#include "support/command_line.h"

namespace lm {

void RunStartupStages() {
  NoticeStartup();
  KeeperStartup();
  InitTextScreen();  // the cursor shape DOS left
  RunIntro();
  // The love meter; its first act is to set the notice's amount.
  NoticeAmount = 10000;
  LoveMeterMain(WholeFirstArgument());
}

}  // namespace lm
