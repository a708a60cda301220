/*
 * Keeps one pending signal number, which the handler sets and TakePendingSignal reads and clears.
 * A second signal before the next take replaces the first.
 */
#include "platform/signals.h"

#include <csignal>
#include <initializer_list>

namespace pc {
namespace {

// This type can be written from a handler without being torn.
volatile std::sig_atomic_t g_pending = 0;

extern "C" void OnTerminationSignal(int signal_number) {
  g_pending = signal_number;
}

}  // namespace

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

int TakePendingSignal() {
  const int sig = g_pending;
  g_pending = 0;
  return sig;
}

void NoteSignal(int signal_number) {
  g_pending = signal_number;
}

}  // namespace pc
