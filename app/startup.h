// The program's start-up stages, each once, in their fixed order.
#pragma once

namespace lm {

[[noreturn]] void RunStartupStages();

}  // namespace lm
