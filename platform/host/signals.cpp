/*
 * Turns asynchronous signals into flags that ordinary code collects later. The handlers set a flag
 * and write a byte to a pipe, so a wait on the pipe's read end wakes; the Take functions then read
 * and clear the flags. Crashes are the exception: their handler writes out bytes prepared
 * beforehand and lets the signal kill the process. The actions found at installation are kept so
 * that they can be put back.
 */
#include "platform/host/signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

namespace pc {
namespace {

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kTerminalSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kHighestSignal = 64;

volatile std::sig_atomic_t g_pending = 0;
volatile std::sig_atomic_t g_end_signalled = 0;
volatile std::sig_atomic_t g_window_changed = 0;
volatile std::sig_atomic_t g_suspend = 0;
volatile std::sig_atomic_t g_continued = 0;
int g_wake[2] = {-1, -1};

// Indexed by signal number, hence the extra element; g_saved tells which entries hold an action to
// put back.
struct sigaction g_previous[kHighestSignal + 1];
bool g_saved[kHighestSignal + 1] = {};

// For the crash handler: fixed storage, written before any crash can use it.
int g_crash_fd = -1;
char g_crash_bytes[512];
std::size_t g_crash_length = 0;
struct termios g_crash_modes {};
bool g_crash_have_modes = false;

void Wake() {
  if (g_wake[1] < 0) return;
  // A handler can interrupt code between a failed call and its look at errno, so the write must
  // leave errno as it was. The pipe does not block: when it is full the byte is dropped, but those
  // already in it still wake the reader.
  const int saved = errno;
  const char b = 's';
  const ssize_t ignored = ::write(g_wake[1], &b, 1);
  (void)ignored;
  errno = saved;
}

extern "C" void OnTermination(int sig) {
  // The flag is set before the wake byte, so a reader that drains the pipe and then looks at the
  // flags misses nothing. Only the latest signal is kept: SIGINT followed by SIGTERM leaves
  // SIGTERM.
  g_pending = sig;
  g_end_signalled = 1;
  Wake();
}

extern "C" void OnTerminal(int sig) {
  if (sig == SIGWINCH) g_window_changed = 1;
  if (sig == SIGTSTP) g_suspend = 1;
  if (sig == SIGCONT) g_continued = 1;
  Wake();
}

extern "C" void OnCrash(int sig) {
  if (g_crash_fd >= 0) {
    const ssize_t ignored = ::write(g_crash_fd, g_crash_bytes, g_crash_length);
    (void)ignored;
    if (g_crash_have_modes) ::tcsetattr(g_crash_fd, TCSANOW, &g_crash_modes);
  }
  // Then the signal's own action: the process dies of it (a core where
  // the system keeps one), and whoever waits for it sees which.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  if (::sigaction(sig, &action, &previous) != 0) return;
  // Only the first action found is kept. InstallTerminalSignalHandlers may install the termination
  // handlers a second time, and saving then would record our own handler as the one to restore.
  if (!g_saved[sig]) {
    g_previous[sig] = previous;
    g_saved[sig] = true;
  }
}

}  // namespace

void InstallSignalHandlers() {
  // The pipe is made once and reused. If that fails both ends stay -1: Wake and DrainSignalWake do
  // nothing, while the flags still work.
  if (g_wake[0] < 0 && ::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
  for (int sig : kTerminationSignals) {
    struct sigaction current {};
    // A signal ignored at the start, as nohup does with SIGHUP, stays ignored.
    if (::sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    Install(sig, OnTermination, 0);
  }
}

void InstallTerminalSignalHandlers() {
  InstallSignalHandlers();
  for (int sig : kTerminalSignals) Install(sig, OnTerminal, SA_RESTART);
  // SA_NODEFER leaves the signal unblocked inside OnCrash, so its raise takes effect at once.
  for (int sig : kCrashSignals) Install(sig, OnCrash, SA_NODEFER);
}

void RestoreSignalHandlers() {
  g_end_signalled = 0;  // the run is over: a next one starts afresh
  for (int sig = 1; sig <= kHighestSignal; ++sig) {
    if (!g_saved[sig]) continue;
    ::sigaction(sig, &g_previous[sig], nullptr);
    g_saved[sig] = false;
  }
}

int TakePendingSignal() {
  const int sig = g_pending;
  g_pending = 0;
  return sig;
}

// Unlike the pending number, this stays set after TakePendingSignal, until RestoreSignalHandlers
// clears it.
bool EndSignalled() {
  return g_end_signalled != 0;
}

void NoteSignal(int signal_number) {
  g_pending = signal_number;
  g_end_signalled = 1;
  Wake();
}

int SignalWakeFd() {
  return g_wake[0];
}

void DrainSignalWake() {
  char drain[64];
  // Reads until the pipe is empty: 100 waiting bytes go as 64, then 36, and the next read fails
  // instead of blocking.
  while (g_wake[0] >= 0 && ::read(g_wake[0], drain, sizeof drain) > 0) {
  }
}

bool TakeWindowChanged() {
  const bool changed = g_window_changed != 0;
  g_window_changed = 0;
  return changed;
}

bool TakeSuspendRequest() {
  const bool asked = g_suspend != 0;
  g_suspend = 0;
  return asked;
}

bool TakeContinued() {
  const bool continued = g_continued != 0;
  g_continued = 0;
  return continued;
}

void StopProcess() {
  // SIGTSTP with its default action stops us; put our handler back after.
  struct sigaction ours {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &ours);
  // A blocked SIGTSTP would only stay pending, so it is unblocked around the raise, which returns
  // once the process is continued.
  sigset_t tstp, old;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, &old);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);
}

void SetCrashRestore(int fd, std::string_view bytes, const struct termios* modes) {
  g_crash_fd = -1;  // never half-written for a crash in between
  // Anything beyond the 512 bytes of storage is cut off. A negative fd turns the crash output off.
  g_crash_length = std::min(bytes.size(), sizeof g_crash_bytes);
  if (g_crash_length > 0) std::memcpy(g_crash_bytes, bytes.data(), g_crash_length);
  g_crash_have_modes = modes != nullptr;
  if (modes != nullptr) g_crash_modes = *modes;
  g_crash_fd = fd;
}

}  // namespace pc
