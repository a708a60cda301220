/*
 * Resets the support state, then the keeper's globals: no screen copy held, mode 3 on page 0, and
 * the notice's initial amount.
 */
#include "keeper/keeper_state.h"

#include "keeper/exit_notice.h"
#include "keeper/screen_keeper.h"
#include "platform/pc/cga_layout.h"
#include "support/support_state.h"

namespace lm {

void ResetKeeperState() {
  ResetSupportState();
  DosScreenCopy = nullptr;
  ScreenSaved = 0;
  DosVideoSegment = pc::kColorSegment;
  DosVideoMode = 3;
  DosVideoPage = 0;
  DosCursorPos = 0;
  DosCursorShape = 0;
  RestorePending = 1;
  NoticeAmount = 10000;
}

}  // namespace lm
