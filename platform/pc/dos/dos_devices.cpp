#include "platform/pc/dos/dos_devices.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/pc/dos/dos_files.h"

extern char** environ;

namespace pc::dos {
namespace {

// Only `a` is folded to upper case, and only its ASCII letters, so `b` must already be upper case,
// as the names in kDevices are.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != b[i]) return false;
  }
  return true;
}

// The first of the spoolers' commands found on PATH: lpr, else lp (both read
// the text to print from their input).
std::optional<std::string> FindSpooler() {
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  for (const char* command : {"/lpr", "/lp"}) {
    std::size_t start = 0;
    while (start <= dirs.size()) {
      std::size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      const std::string candidate = dirs.substr(start, end - start) + command;
      // Only absolute directories: a relative PATH entry would make the
      // current directory choose the program that receives the text.
      if (candidate[0] == '/' && ::access(candidate.c_str(), X_OK) == 0) return candidate;
      start = end + 1;
    }
  }
  return std::nullopt;
}

bool OutOfDescriptors(int err) {
  return err == EMFILE || err == ENFILE;
}

DosResult<HostDevice> NotConnected() {
  return {HostDevice{-1, -1, false}};
}

DosResult<HostDevice> OpenPath(const char* path) {
  // Opened without blocking, so a serial line without carrier fails at
  // once instead of hanging the program; it stays so, the writes waiting
  // for it only while the program is not asked to end.
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0 && OutOfDescriptors(errno)) return Failed<HostDevice>(DosError::kTooManyOpenFiles);
  // A port the host does not have, or does not let us use.
  if (fd < 0) return NotConnected();
  return {HostDevice{fd, -1}};
}

DosResult<HostDevice> OpenSpooler() {
  const auto lpr = FindSpooler();
  if (!lpr) return NotConnected();  // a printer that is not there
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return Failed<HostDevice>(DosError::kTooManyOpenFiles);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  // The program ignores SIGPIPE so that a spooler that goes away is a write
  // error; the spooler itself gets the default back.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  char* argv[] = {const_cast<char*>(lpr->c_str()), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, lpr->c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  // Our end alone: a spooler that stops reading never holds the program.
  ::fcntl(pipe_fds[1], F_SETFL, ::fcntl(pipe_fds[1], F_GETFL) | O_NONBLOCK);
  if (rc != 0) {
    ::close(pipe_fds[1]);
    return NotConnected();
  }
  return {HostDevice{pipe_fds[1], pid, true}};
}

}  // namespace

std::optional<Device> DeviceNamed(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Only the last extension goes: "/tmp/prn.txt" is compared as "prn" and matches, "prn.a.b" as
  // "prn.a" and does not.
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  for (const DeviceEntry& d : kDevices) {
    if (SameLetters(name, d.name)) return d.device;
  }
  return std::nullopt;
}

std::string_view DeviceName(Device device) {
  for (const DeviceEntry& d : kDevices) {
    if (d.device == device) return d.name;
  }
  return {};
}

uint16_t DeviceInformation(Device device) {
  switch (device) {
    case Device::kCon:
      return kInfoDevice | kInfoConsoleInput | kInfoConsoleOutput;
    case Device::kNul:
      return kInfoDevice | kInfoNul;
    case Device::kClock:
      return kInfoDevice | kInfoClock;
    default:
      return kInfoDevice;
  }
}

DosResult<HostDevice> OpenHostDevice(Device device) {
  switch (device) {
    case Device::kNul:
    case Device::kClock:
      return OpenPath("/dev/null");
    case Device::kCon:
      return {HostDevice{-1, -1, true}};
    case Device::kAux:
    case Device::kCom1:
      return OpenPath("/dev/ttyS0");
    case Device::kCom2:
      return OpenPath("/dev/ttyS1");
    case Device::kPrn:
    case Device::kLpt1:
    case Device::kLpt2:
    case Device::kLpt3:
      return OpenSpooler();
  }
  return Failed<HostDevice>(DosError::kFileNotFound);
}

DosError CloseHostDevice(const HostDevice& device) {
  DosError result = DosError::kNone;
  // On Linux an interrupted close has already released the descriptor, so EINTR is neither a fault
  // nor a reason to retry.
  if (device.fd >= 0 && ::close(device.fd) != 0 && errno != EINTR) result = DosError::kWriteFault;
  // The wait must follow the close: a spooler reading to the end of its input would otherwise
  // never finish.
  if (device.spooler_pid > 0) {
    int status = 0;
    while (::waitpid(device.spooler_pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  return result;
}

}  // namespace pc::dos
