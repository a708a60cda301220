// The terminal's answers still due when the program ends: waited for, up to
// the input's own deadline for them, before the terminal is handed back, so
// that they reach the input and not the shell. Keys typed meanwhile come
// too late to count.
#pragma once

namespace pc {

class DisplayPacer;
class TerminalInput;
class TtySession;

void AwaitLateAnswers(TtySession& tty, TerminalInput& input, const DisplayPacer& clock);

}  // namespace pc
