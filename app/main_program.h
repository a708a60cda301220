// The love meter's main program: command line, log, main screen, main loop
// and the exit dialog.
#pragma once

#include "support/paths.h"

namespace lm {

extern bool DebugMode;
extern bool LogActive;
extern char ExitAnswer;  // 'Y' keeps the loop going, 'T' ends it

// Runs the application with the program's first argument, whole; ends the
// program with exit code 0 after the user confirms leaving (1 when records
// did not reach the log).
[[noreturn]] void LoveMeterMain(const HostPath& firstArgument);

}  // namespace lm
