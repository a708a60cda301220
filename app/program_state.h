// The whole program's state put back as a fresh start finds it, so that
// tests can run start-up again in one process. Each layer owns one reset of
// its globals, which first calls the reset of the layer below: a layer's
// tests reset everything they link without linking the layers above, and
// no registration runs at static initialisation (a static library drops an
// object file nothing refers to, and with it its registration, unseen).
#pragma once

namespace lm {

void ResetProgramState();

}  // namespace lm
