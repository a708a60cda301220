/*
 * Recognises DOS device names in paths and opens what stands for them on the host: /dev/null, a
 * serial port, or a pipe into the lpr print command. DeviceNamed picks the device and OpenDevice
 * returns a descriptor with a process id, which is -1 where no spooler runs. For a printer, the
 * caller must close the descriptor before CloseSpooler, because lpr sees the end of its input only
 * then and the wait could otherwise hang.
 */
#include "support/dos_devices.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <string>

extern char** environ;

namespace lm {
namespace {

struct NamedDevice {
  std::string_view name;
  DosDevice device;
};

constexpr std::array<NamedDevice, 10> kDevices = {{
    {"CLOCK$", DosDevice::kClock},
    {"CON", DosDevice::kCon},
    {"AUX", DosDevice::kAux},
    {"COM1", DosDevice::kCom1},
    {"COM2", DosDevice::kCom2},
    {"PRN", DosDevice::kPrn},
    {"LPT1", DosDevice::kLpt1},
    {"LPT2", DosDevice::kLpt2},
    {"LPT3", DosDevice::kLpt3},
    {"NUL", DosDevice::kNul},
}};

// Only a is folded to upper case, so b must already be in capitals, as the names in kDevices are.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != b[i]) return false;
  }
  return true;
}

std::optional<std::string> FindSpooler() {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/lpr";
    // A relative PATH entry gives a candidate without a leading slash and is passed over, so the
    // current directory never decides which lpr runs.
    if (!candidate.empty() && candidate[0] == '/' && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<OpenedDevice> OpenPath(const char* path) {
  // O_NOCTTY keeps a serial port from becoming the process's controlling terminal.
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  return OpenedDevice{fd, -1};
}

std::optional<OpenedDevice> OpenSpooler() {
  const auto lpr = FindSpooler();
  if (!lpr) return std::nullopt;
  int pipe_fds[2];
  // Close-on-exec keeps the pipe's write end out of lpr, which would otherwise hold its own input
  // open and never see it end. The copy made on standard input does not carry the flag, so it
  // survives the exec.
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  char* argv[] = {const_cast<char*>(lpr->c_str()), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, lpr->c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  // posix_spawn returns its error number. On failure no child exists, so the write end is closed
  // here too.
  if (rc != 0) {
    ::close(pipe_fds[1]);
    return std::nullopt;
  }
  return OpenedDevice{pipe_fds[1], pid};
}

}  // namespace

std::optional<DosDevice> DeviceNamed(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Directory and extension do not count: "out/prn.txt" is cut to "prn" and matches PRN.
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  for (const NamedDevice& d : kDevices) {
    if (SameLetters(name, d.name)) return d.device;
  }
  return std::nullopt;
}

std::optional<OpenedDevice> OpenDevice(DosDevice device) {
  switch (device) {
    case DosDevice::kNul:
    case DosDevice::kClock:
      return OpenPath("/dev/null");
    case DosDevice::kCon:
      // Nothing is opened for the console; the result keeps its default fields.
      return OpenedDevice{};
    case DosDevice::kAux:
    case DosDevice::kCom1:
      return OpenPath("/dev/ttyS0");
    case DosDevice::kCom2:
      return OpenPath("/dev/ttyS1");
    case DosDevice::kPrn:
    case DosDevice::kLpt1:
    case DosDevice::kLpt2:
    case DosDevice::kLpt3:
      return OpenSpooler();
  }
  return std::nullopt;
}

void CloseSpooler(int spooler_pid) {
  if (spooler_pid <= 0) return;
  int status = 0;
  // A signal can interrupt the wait, so it is retried until lpr is reaped or another error ends
  // it.
  while (::waitpid(spooler_pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace lm
