// The program's entry on the host. Everything between main() and the
// program's first instruction lives here, so the entry itself stays a line.
#pragma once

#include <string>

namespace pc {

// Reads the settings, opens the display they choose, builds the emulated PC,
// notes the termination signals and the command line, then runs program and
// returns the exit status it ends with. program runs the program's body
// through the program's own ending and returns its exit code. Settings or a
// display that cannot be used end with status 2 and a message.
int RunOnHost(int argc, char** argv, int (*program)());

// The end of a start that cannot go on: the message on standard error
// (outside text in it shown visibly) and the exit status for it, 2. Shared
// by every build's host entry.
int RefuseToStart(const std::string& error);

}  // namespace pc
