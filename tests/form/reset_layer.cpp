// The reset this test binary's fixtures use: its layer's, and those below.
// The form layer keeps no state of its own: the screen layer's reset is its.
#include "screen/screen_state.h"
#include "tests/headless_pc.h"

namespace lmtest {

void ResetLayerState() {
  lm::ResetScreenState();
}

}  // namespace lmtest
