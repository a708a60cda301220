// Every signal the program handles, in one place. Handlers only note what
// came and wake the display (through a pipe it can poll); the machine's next
// poll point acts on it. The handlers found at start are saved and put back
// by RestoreSignalHandlers.
//
// - SIGINT, SIGTERM, SIGHUP, SIGQUIT end the program through its exit chain
//   (one that was ignored at start, as under nohup, stays ignored).
// - SIGTSTP asks the display to hand the terminal back and stop; SIGCONT
//   tells it the process runs again; SIGWINCH that the terminal was resized.
// - SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT: the terminal is put back with
//   async-signal-safe calls only, then the signal's default action ends the
//   process.
#pragma once

#include <string_view>

struct termios;

namespace pc {

// The termination signals: every display.
void InstallSignalHandlers();
// And the terminal's own (suspend, continue, resize, crash): a display that
// holds a terminal.
void InstallTerminalSignalHandlers();
void RestoreSignalHandlers();

// The termination signal noted since the last call, or 0.
int TakePendingSignal();
// Whether a termination signal came since the handlers were installed (or
// last restored), taken or not: the program is ending, and nothing may wait on the outside
// world any more.
bool EndSignalled();
// Notes a termination signal as its handler would (for tests, and for a
// terminal that is gone without a SIGHUP).
void NoteSignal(int signal_number);

// A descriptor that becomes readable when any handled signal came; -1 when
// none could be made. DrainSignalWake empties it.
int SignalWakeFd();
void DrainSignalWake();

bool TakeWindowChanged();
bool TakeSuspendRequest();
bool TakeContinued();
// Stops the process as SIGTSTP would have, and returns when it runs again.
void StopProcess();

// What the crash handler writes to `fd` and which modes it sets there before
// the process dies. Copied; an empty `bytes` with fd < 0 forgets it.
void SetCrashRestore(int fd, std::string_view bytes, const struct termios* modes);

}  // namespace pc
