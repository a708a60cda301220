// The runtime's own state put back as a fresh start finds it. Each layer of
// the program has one such reset, which first resets the layers below it
// (see app/program_state.h).
#pragma once

namespace lm {

// The exit chain emptied, the random generator at its initial state, the
// I/O result cleared, no command-line argument.
void ResetSupportState();

}  // namespace lm
