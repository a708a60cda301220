// The picture show's state put back as a fresh start finds it,
// and the runtime's below it. The buffers
// are only forgotten: they belong to the heap, which goes with the machine.
#pragma once

namespace lm {

void ResetIntroState();

}  // namespace lm
