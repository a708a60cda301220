// The reset this test binary's fixtures use: its layer's, and those below.
#include "intro/intro_state.h"
#include "tests/headless_pc.h"

namespace lmtest {

void ResetLayerState() {
  lm::ResetIntroState();
}

}  // namespace lmtest
