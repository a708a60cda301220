// The runtime's standard output, as Write and Writeln to Output send it:
// line ends are CR LF.
#pragma once

#include "support/counted_string.h"

namespace lm {

void WriteOutput(const String255& text);
void WriteOutputLine(const String255& text);

}  // namespace lm
