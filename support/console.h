// The runtime's standard output, as Write and Writeln to Output send it:
// line ends are CR LF.
#pragma once

#include <string_view>

#include "support/counted_string.h"

namespace lm {

void WriteOutput(const String255& text);
void WriteOutputLine(const String255& text);
// A text from outside the program (a host path) within a message: whole,
// however long, and with its control characters spelt out visibly.
void WriteOutputOutsideText(std::string_view text);

}  // namespace lm
