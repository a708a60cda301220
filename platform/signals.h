// SIGINT, SIGTERM and SIGHUP are only noted here; the machine's next poll
// point turns a noted signal into an orderly end of the program.
#pragma once

namespace pc {

void InstallSignalHandlers();
// The signal noted since the last call, or 0.
int TakePendingSignal();
// Notes a signal as its handler would (for tests).
void NoteSignal(int signal_number);

}  // namespace pc
