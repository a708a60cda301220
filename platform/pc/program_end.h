// How the emulated program ends: DOS function 4Ch hands the exit code back,
// the display gives the host back, and control unwinds to the entry point.
#pragma once

#include <functional>

namespace pc {

// Thrown by EndProcess and caught only by RunProcess: it carries the exit
// code out of however deep the program was when it ended.
struct ProcessEnded {
  int exit_code;
};

// DOS 4Ch: the display's End runs, then the process is over.
[[noreturn]] void EndProcess(int exit_code);

// Ends the program from the platform's side (a noted signal, a headless
// script that ran out) through the program's own ending, so that its exit
// chain runs. The program's runtime registers that ending at start.
using EndRequestHandler = void (*)(int exit_code);
void SetEndRequestHandler(EndRequestHandler handler);
[[noreturn]] void RequestProgramEnd(int exit_code);

// Delivers what the program has handed to its files but still holds in its
// own buffers, at a poll point, without ending it: for a host that can go
// away with no poll point left to end the program at (a web page's tab).
// The program's runtime registers its flush at start; nothing happens
// without one.
using FlushFilesHandler = void (*)();
void SetFlushFilesHandler(FlushFilesHandler handler);
void FlushProgramFiles();

// Runs the program's body and returns its exit code.
int RunProcess(const std::function<void()>& body);

}  // namespace pc
