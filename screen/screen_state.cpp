/*
 * Resets the support layer, then the recorded startup cursor shape to its defaults.
 */
#include "screen/screen_state.h"

#include "screen/video_cursor_keys.h"
#include "support/support_state.h"

namespace lm {

void ResetScreenState() {
  ResetSupportState();
  StartupCursorShape = CursorShape{};
}

}  // namespace lm
