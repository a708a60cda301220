#include "app/startup.h"

#include "app/main_program.h"
#include "screen/video_cursor_keys.h"
#include "support/command_line.h"

namespace lm {

void RunStartupStages() {
  // 1. The exit notice installs itself in the exit chain.
  // 2. The screen keeper checks memory, saves the DOS screen and installs
  //    its restoring procedure.
  // 3. The cursor shape DOS left.
  InitTextScreen();
  // 4. The intro picture show.
  // 5. The love meter.
  LoveMeterMain(FirstArgument());
}

}  // namespace lm
