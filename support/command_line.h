// The program's command line as DOS hands it over. Only the first argument
// is ever read.
#pragma once

#include <string>

#include "support/counted_string.h"

namespace lm {

// Hands the program a command line (the host does it at start; tests too).
void SetCommandLine(int argc, const char* const* argv);
// The first argument, or the empty text when there is none.
String255 FirstArgument();
// The same argument whole, however long: it may be a host path.
std::string WholeFirstArgument();

}  // namespace lm
