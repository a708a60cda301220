// The screen layer's state, and the runtime's below it, put back as a fresh
// start finds them.
#pragma once

namespace lm {

void ResetScreenState();

}  // namespace lm
