// The love meter's main program: command line, log, main screen, main loop
// and the exit dialog.
#pragma once

#include "support/counted_string.h"

namespace lm {

extern bool DebugMode;
extern bool LogActive;
extern char ExitAnswer;  // 'Y' keeps the loop going, 'T' ends it

// Runs the application with the program's first argument; ends the program
// with exit code 0 after the user confirms leaving.
[[noreturn]] void LoveMeterMain(const String255& firstArgument);

}  // namespace lm
