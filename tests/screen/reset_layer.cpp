// The reset this test binary's fixtures use: its layer's, and those below.
#include "screen/screen_state.h"
#include "tests/headless_pc.h"

namespace lmtest {

void ResetLayerState() {
  lm::ResetScreenState();
}

}  // namespace lmtest
