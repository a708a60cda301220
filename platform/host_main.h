// The program's entry on the host. Everything between main() and the
// program's first instruction lives here, so the entry itself stays a line.
#pragma once

namespace pc {

// Reads the settings, opens the display they choose, builds the emulated PC,
// notes the termination signals and the command line, then runs program and
// returns the exit status it ends with. program runs the program's body
// through the program's own ending and returns its exit code. Settings or a
// display that cannot be used end with status 2 and a message.
int RunOnHost(int argc, char** argv, int (*program)());

}  // namespace pc
