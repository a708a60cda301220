/*
 * Passes the command line to the DOS layer and reads back argument 1, cut at 255 characters or
 * whole.
 */
#include "support/command_line.h"

#include "platform/pc/dos/dos.h"

namespace lm {

void SetCommandLine(int argc, const char* const* argv) {
  pc::dos::SetCommandLine(argc, argv);
}

String255 FirstArgument() {
  return String255(pc::dos::CommandLineArgument(1));
}

std::string WholeFirstArgument() {
  return std::string(pc::dos::CommandLineArgument(1));
}

}  // namespace lm
