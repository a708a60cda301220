// The program's command line as DOS hands it over. Only the first argument
// is ever read.
#pragma once

#include "support/counted_string.h"

namespace lm {

void SetCommandLine(int argc, const char* const* argv);
// The first argument, or the empty text when there is none.
String255 FirstArgument();

}  // namespace lm
