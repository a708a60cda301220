// The keeper's state put back as a fresh start finds it,
// and the runtime's below it. The screen copy is
// only forgotten: it belongs to the heap, which goes with the machine.
#pragma once

namespace lm {

void ResetKeeperState();

}  // namespace lm
