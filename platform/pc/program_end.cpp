/*
 * Ends the program by throwing ProcessEnded, which unwinds the stack to RunProcess and becomes its
 * return value. A body that returns normally yields 0, and other exceptions pass through.
 */
#include "platform/pc/program_end.h"

#include <cstdio>

#include "platform/pc/internal/machine.h"

namespace pc {
namespace {
EndRequestHandler g_end_handler = nullptr;
FlushFilesHandler g_flush_handler = nullptr;
}  // namespace

void EndProcess(int exit_code) {
  if (HaveMachine()) CurrentMachine().display().End(CurrentMachine(), exit_code);
  std::fflush(stdout);
  throw ProcessEnded{exit_code};
}

void SetEndRequestHandler(EndRequestHandler handler) {
  g_end_handler = handler;
}

void SetFlushFilesHandler(FlushFilesHandler handler) {
  g_flush_handler = handler;
}

void FlushProgramFiles() {
  if (g_flush_handler != nullptr) g_flush_handler();
}

void RequestProgramEnd(int exit_code) {
  // The handler may end the program its own way by throwing; if it returns, EndProcess still does
  // so.
  if (g_end_handler != nullptr) g_end_handler(exit_code);
  EndProcess(exit_code);
}

int RunProcess(const std::function<void()>& body) {
  try {
    body();
  } catch (const ProcessEnded& end) {
    return end.exit_code;
  }
  return 0;
}

}  // namespace pc
