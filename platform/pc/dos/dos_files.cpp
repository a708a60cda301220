#include "platform/pc/dos/dos_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/host/signals.h"
#include "platform/pc/bios/bios_video.h"
#include "platform/pc/dos/dos_call.h"
#include "platform/pc/dos/dos_devices.h"
#include "platform/pc/dos/dos_long_paths.h"

namespace pc::dos {
namespace {

// The host's file system stands in for drive C: (4400h DX bits 0-5).
constexpr uint16_t kHostDrive = 2;
constexpr uint8_t kConsoleColor = 7;
constexpr std::size_t kMaxTransfer = 0xFFFF;  // CX is 16 bits

struct OpenEntry {
  bool in_use = false;
  int fd = -1;
  int spooler_pid = -1;
  uint16_t info = 0;
  bool console = false;   // CON: the emulated screen
  bool regular = false;   // a disk file of the host: seekable, cut by a 0-byte write
  bool connected = true;  // false: a device the host does not have, every write a fault
};

// The process's handle table. Plain data, so it outlives every static
// object that may still close a handle while the process winds down.
constinit std::array<OpenEntry, kHandleCount> g_handles{};

OpenEntry* Entry(Handle handle) {
  if (handle < kFirstFileHandle || handle >= kHandleCount) return nullptr;
  OpenEntry& e = g_handles[handle];
  return e.in_use ? &e : nullptr;
}

std::optional<Handle> FreeHandle() {
  for (Handle h = kFirstFileHandle; h < kHandleCount; ++h) {
    if (!g_handles[h].in_use) return h;
  }
  return std::nullopt;
}

DosError ErrorOpening(int err, bool creating) {
  switch (err) {
    case ENOENT:
      // Creating fails this way only when the directory is missing.
      return creating ? DosError::kPathNotFound : DosError::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DosError::kPathNotFound;
    case EEXIST:
      return DosError::kFileExists;
    case EMFILE:
    case ENFILE:
      return DosError::kTooManyOpenFiles;
    default:
      return DosError::kAccessDenied;
  }
}

// A full disk (or a file at its size limit) takes fewer bytes without an
// error code, as DOS reports it.
bool DiskFull(int err) {
  return err == ENOSPC || err == EDQUOT || err == EFBIG;
}

DosError ErrorWriting(int err) {
  return err == EBADF ? DosError::kInvalidHandle : DosError::kWriteFault;
}

// A symbolic link (or a chain of them) that leads to nothing yet.
bool IsDanglingLink(const std::string& path) {
  const ReachedPath reached(path);
  if (reached.error() != 0) return false;
  struct stat st {};
  if (::fstatat(reached.folder(), reached.name(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISLNK(st.st_mode)) return false;
  return ::fstatat(reached.folder(), reached.name(), &st, 0) != 0 && errno == ENOENT;
}

// How long a device that takes nothing is waited for before the program
// looks again whether it is asked to end.
constexpr int kDeviceWaitMs = 250;

// Writes all of bytes to a non-blocking descriptor that is not a disk file,
// waiting for as long as it takes while the program runs (a printer or a
// reader may be slow), but never past a termination signal: from then on
// what the device does not take at once fails, so that the ending goes on.
// How many bytes went out; *error the host's errno when fewer did.
std::size_t WriteToDevice(int fd, std::span<const uint8_t> bytes, int* error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) {
      *error = errno;
      break;
    }
    if (EndSignalled()) {
      *error = EINTR;
      break;
    }
    if (n < 0 && errno == EINTR) continue;
    // A signal interrupts the poll as well; the wait is short so that one
    // that came just before it is seen soon after.
    pollfd out{fd, POLLOUT, 0};
    ::poll(&out, 1, kDeviceWaitMs);
  }
  return done;
}

DosResult<Handle> OpenHandle(std::string_view path, int flags, Placement placement, bool creating) {
  ChargeDosCall();
  // A host path cannot hold a NUL: it would name another file.
  if (path.find('\0') != std::string_view::npos) return Failed<Handle>(DosError::kPathNotFound);
  const auto handle = FreeHandle();
  if (!handle) return Failed<Handle>(DosError::kTooManyOpenFiles);
  OpenEntry& entry = g_handles[*handle];

  if (const auto device = DeviceNamed(path)) {
    const auto opened = OpenHostDevice(*device);
    if (!opened.ok()) return Failed<Handle>(opened.error);
    entry = {true,
             opened.value.fd,
             opened.value.spooler_pid,
             DeviceInformation(*device),
             *device == Device::kCon,
             false,
             opened.value.connected};
    return {*handle};
  }

  if (placement == Placement::kAtEnd) flags |= O_APPEND;
  // Opened without blocking, so a serial line without carrier fails at
  // once instead of hanging the program.
  const std::string host_path(path);
  int fd = OpenAnyLength(host_path, flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0 && errno == EEXIST && (flags & O_EXCL) != 0 && IsDanglingLink(host_path)) {
    // A link to a file that is not there yet: the file is made where it
    // points, as the shell's >> makes it (O_EXCL never follows a link).
    // The kernel follows it, with its own rules for links in shared
    // folders; O_TRUNC is never asked with O_EXCL, so a file that came in
    // between is only opened, never emptied.
    fd = OpenAnyLength(host_path, (flags & ~O_EXCL) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  }
  if (fd < 0) return Failed<Handle>(ErrorOpening(errno, creating));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Failed<Handle>(DosError::kAccessDenied);
  }
  if (S_ISFIFO(st.st_mode) && (flags & O_ACCMODE) == O_RDWR) {
    // A FIFO opened for reading too is its own reader: its writes would
    // vanish into it with nobody there, and then block. Written only, it
    // refuses the open when nobody reads it (ENXIO).
    ::close(fd);
    fd = OpenAnyLength(host_path, ((flags & ~O_ACCMODE) & ~(O_CREAT | O_EXCL | O_TRUNC)) |
                                      O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return Failed<Handle>(ErrorOpening(errno, creating));
    if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) {
      ::close(fd);  // replaced between the two opens
      return Failed<Handle>(DosError::kAccessDenied);
    }
  }
  const bool regular = S_ISREG(st.st_mode);
  // A disk file is written blocking; anything else (a FIFO, a terminal, a
  // port) stays non-blocking, its writes waiting in WriteToDevice.
  if (regular) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  entry = {true, fd, -1, regular ? kHostDrive : kInfoDevice, false, regular, true};
  return {*handle};
}

}  // namespace

DosResult<Handle> CreateFile(std::string_view path, Placement placement) {
  return OpenHandle(path, O_RDWR | O_CREAT | O_TRUNC, placement, true);
}

DosResult<Handle> CreateNewFile(std::string_view path, Placement placement) {
  return OpenHandle(path, O_RDWR | O_CREAT | O_EXCL, placement, true);
}

DosResult<Handle> OpenFile(std::string_view path, Access access, Placement placement) {
  int flags = O_RDONLY;
  switch (access) {
    case Access::kRead:
      flags = O_RDONLY;
      break;
    case Access::kWrite:
      flags = O_WRONLY;
      break;
    case Access::kReadWrite:
      flags = O_RDWR;
      break;
    default:
      return Failed<Handle>(DosError::kInvalidAccessCode);
  }
  return OpenHandle(path, flags, placement, false);
}

DosError CloseFile(Handle handle) {
  ChargeDosCall();
  OpenEntry* entry = Entry(handle);
  if (entry == nullptr) return DosError::kInvalidHandle;
  const HostDevice host{entry->fd, entry->spooler_pid, entry->connected};
  *entry = OpenEntry{};
  return CloseHostDevice(host);
}

DosResult<uint16_t> ReadFile(Handle handle, std::span<uint8_t> bytes) {
  ChargeDosCall();
  OpenEntry* entry = Entry(handle);
  if (entry == nullptr) return Failed<uint16_t>(DosError::kInvalidHandle);
  if (entry->console) return Failed<uint16_t>(DosError::kAccessDenied);  // keys come by the BIOS
  const std::size_t count = std::min(bytes.size(), kMaxTransfer);
  ssize_t n = 0;
  do {
    n = ::read(entry->fd, bytes.data(), count);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    return Failed<uint16_t>(errno == EBADF ? DosError::kAccessDenied : DosError::kReadFault);
  }
  return {static_cast<uint16_t>(n)};
}

DosResult<uint16_t> WriteFile(Handle handle, std::span<const uint8_t> bytes) {
  ChargeDosCall();
  OpenEntry* entry = Entry(handle);
  if (entry == nullptr) return Failed<uint16_t>(DosError::kInvalidHandle);
  bytes = bytes.first(std::min(bytes.size(), kMaxTransfer));
  if (!entry->connected) return Failed<uint16_t>(DosError::kWriteFault);
  if (entry->console) {
    const uint8_t page = bios::GetVideoState().active_page;
    for (uint8_t c : bytes) bios::TeletypeOutput(c, page, kConsoleColor);
    return {static_cast<uint16_t>(bytes.size())};
  }
  if (bytes.empty()) {
    if (!entry->regular) return {0};
    const off_t at = ::lseek(entry->fd, 0, SEEK_CUR);
    if (at < 0 || ::ftruncate(entry->fd, at) != 0) return Failed<uint16_t>(DosError::kWriteFault);
    return {0};
  }
  if (entry->regular) {
    // One write: a disk file takes all of it or, when full, a part, and the
    // caller learns which. (A second write would let another program's
    // appended text come between the two parts.)
    ssize_t n = 0;
    do {
      n = ::write(entry->fd, bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    if (n >= 0) return {static_cast<uint16_t>(n)};
    if (DiskFull(errno)) return {0};
    return Failed<uint16_t>(ErrorWriting(errno));
  }
  int err = 0;
  const std::size_t n = WriteToDevice(entry->fd, bytes, &err);
  if (n == 0 && err != 0 && !DiskFull(err)) return Failed<uint16_t>(ErrorWriting(err));
  return {static_cast<uint16_t>(n)};
}

DosResult<int64_t> SeekFile(Handle handle, int64_t offset, SeekOrigin origin) {
  ChargeDosCall();
  OpenEntry* entry = Entry(handle);
  if (entry == nullptr) return Failed<int64_t>(DosError::kInvalidHandle);
  if (!entry->regular) return {0};  // a device has no position
  const int whence = origin == SeekOrigin::kStart     ? SEEK_SET
                     : origin == SeekOrigin::kCurrent ? SEEK_CUR
                                                      : SEEK_END;
  const off_t at = ::lseek(entry->fd, static_cast<off_t>(offset), whence);
  if (at < 0) return Failed<int64_t>(DosError::kAccessDenied);
  return {static_cast<int64_t>(at)};
}

DosResult<uint16_t> GetFileAttributes(std::string_view path) {
  ChargeDosCall();
  if (path.find('\0') != std::string_view::npos) return Failed<uint16_t>(DosError::kPathNotFound);
  if (DeviceNamed(path)) return {0};
  const ReachedPath reached(path);
  struct stat st {};
  if (reached.error() != 0 || ::fstatat(reached.folder(), reached.name(), &st, 0) != 0) {
    const int err = reached.error() != 0 ? reached.error() : errno;
    return Failed<uint16_t>(err == ENOENT ? DosError::kFileNotFound : DosError::kPathNotFound);
  }
  if (S_ISDIR(st.st_mode)) return {kAttrDirectory};
  const bool writable = ::faccessat(reached.folder(), reached.name(), W_OK, AT_EACCESS) == 0;
  return {static_cast<uint16_t>(kAttrArchive | (writable ? 0 : kAttrReadOnly))};
}

DosResult<uint16_t> GetDeviceInformation(Handle handle) {
  ChargeDosCall();
  const OpenEntry* entry = Entry(handle);
  if (entry == nullptr) return Failed<uint16_t>(DosError::kInvalidHandle);
  return {entry->info};
}

DosResult<std::string> GetCurrentDirectory() {
  ChargeDosCall();
  std::vector<char> buffer(256);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return {std::string(buffer.data())};
    if (errno != ERANGE) break;
    buffer.resize(buffer.size() * 2);
  }
  // Removed, out of reach, or longer than the host can name.
  return Failed<std::string>(DosError::kPathNotFound);
}

DosResult<std::string> TrueName(std::string_view path) {
  ChargeDosCall();
  char* resolved = ::realpath(std::string(path).c_str(), nullptr);
  if (resolved == nullptr) {
    // Not there is one thing; a path the kernel refuses to follow (a loop
    // of links, no permission, too long) another.
    return Failed<std::string>(errno == ENOENT || errno == ENOTDIR ? DosError::kPathNotFound
                                                                   : DosError::kAccessDenied);
  }
  std::string name(resolved);
  std::free(resolved);
  return {std::move(name)};
}

}  // namespace pc::dos
