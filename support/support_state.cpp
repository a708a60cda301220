#include "support/support_state.h"

#include "support/command_line.h"
#include "support/exit_chain.h"
#include "support/random.h"
#include "support/text_file.h"

namespace lm {

void ResetSupportState() {
  ExitChain = nullptr;
  SetRandomState(kInitialRandomState);
  IOResult();  // reading the result clears it
  SetCommandLine(1, nullptr);
}

}  // namespace lm
