// The exit chain and the one way the program ends.
#pragma once

#include <functional>

namespace lm {

using ExitProcedure = void (*)();

// The current exit procedure; empty at start. A procedure is installed by
// remembering the current link and putting itself in its place; when it runs
// it makes the remembered one current again.
extern ExitProcedure ExitChain;

// Ends the program: takes the current procedure, empties the link and calls
// it, until the link stays empty (last installed runs first); then the exit
// code goes to DOS.
[[noreturn]] void Halt(int exit_code);

// Runs the program's body as DOS runs a program: a body that returns ends
// with exit code 0 through the same ending. Returns the exit code.
int RunProgram(const std::function<void()>& body);

}  // namespace lm
