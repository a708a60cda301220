#include "support/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/bios_video.h"
#include "support/dos_devices.h"

namespace lm {
namespace {

int g_io_result = kIoOk;
TextFile* g_open_files = nullptr;

void Record(int code) {
  if (g_io_result == kIoOk) g_io_result = code;
}

int ErrorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return kIoPathNotFound;  // creating fails only on a missing directory
    case ENOTDIR:
      return kIoPathNotFound;
    case EMFILE:
    case ENFILE:
      return kIoTooManyFiles;
    case ENOSPC:
    case EIO:
    case EFBIG:
      return kIoWriteFault;
    default:
      return kIoAccessDenied;
  }
}

void LinkOpen(TextFile& file) {
  file.next_open = g_open_files;
  g_open_files = &file;
}

void Unlink(TextFile& file) {
  for (TextFile** link = &g_open_files; *link != nullptr; link = &(*link)->next_open) {
    if (*link == &file) {
      *link = file.next_open;
      break;
    }
  }
  file.next_open = nullptr;
}

bool WriteAll(int fd, const uint8_t* data, std::size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, data, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

bool Deliver(const TextFile& file, const uint8_t* data, std::size_t count) {
  if (!file.console) return WriteAll(file.fd, data, count);
  const uint8_t page = pc::bios::GetVideoState().active_page;
  for (std::size_t i = 0; i < count; ++i) pc::bios::TeletypeOutput(data[i], page, 7);
  return true;
}

void Flush(TextFile& file) {
  if (file.used == 0) return;
  const bool ok = Deliver(file, file.buffer.data(), file.used);
  file.used = 0;
  if (!ok) Record(kIoWriteFault);
}

bool Open(TextFile& file, int flags) {
  if (file.name.empty()) {
    Record(kIoNotAssigned);
    return false;
  }
  if (file.open) CloseFile(file);
  file.used = 0;
  if (const auto device = DeviceNamed(file.name)) {
    const auto opened = OpenDevice(*device);
    if (!opened) {
      Record(kIoFileNotFound);
      return false;
    }
    file.fd = opened->fd;
    file.spooler_pid = opened->spooler_pid;
    file.console = *device == DosDevice::kCon;
    file.device = true;
    file.open = true;
    LinkOpen(file);
    return true;
  }
  const int fd = ::open(file.name.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    Record(ErrorFromErrno(errno));
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    Record(kIoAccessDenied);
    return false;
  }
  file.fd = fd;
  file.device = S_ISCHR(st.st_mode);
  file.console = false;
  file.spooler_pid = -1;
  file.open = true;
  LinkOpen(file);
  return true;
}

// Cuts the file at the first Ctrl-Z of its last 128 bytes, as the runtime
// does so that appended text is not hidden behind an end-of-file mark.
void CutAtCtrlZ(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  const off_t tail_start = std::max<off_t>(0, st.st_size - static_cast<off_t>(kTextBufferSize));
  std::array<uint8_t, kTextBufferSize> tail{};
  const ssize_t n = ::pread(fd, tail.data(), tail.size(), tail_start);
  if (n <= 0) return;
  const auto end = tail.begin() + n;
  const auto mark = std::find(tail.begin(), end, kCtrlZ);
  if (mark != end && ftruncate(fd, tail_start + (mark - tail.begin())) != 0) {
    Record(kIoWriteFault);
  }
}

}  // namespace

TextFile::~TextFile() {
  if (!open) return;
  Unlink(*this);
  if (fd >= 0) ::close(fd);
}

void AssignFile(TextFile& file, const String255& name) {
  if (file.open) CloseFile(file);
  file.name = name.Str();
}

void RewriteFile(TextFile& file) {
  Open(file, O_WRONLY | O_CREAT | O_TRUNC);
}

void AppendFile(TextFile& file) {
  if (Open(file, O_RDWR | O_APPEND) && !file.device) CutAtCtrlZ(file.fd);
}

void WriteText(TextFile& file, const String255& text) {
  if (g_io_result != kIoOk) return;
  if (!file.open) {
    Record(kIoNotOpen);
    return;
  }
  for (int i = 1; i <= text.Length(); ++i) {
    file.buffer[file.used++] = text.At(i);
    if (file.used == kTextBufferSize) Flush(file);
  }
  if (file.device) Flush(file);
}

void WriteLineEnd(TextFile& file) {
  WriteText(file, "\r\n");
}

void CloseFile(TextFile& file) {
  if (!file.open) {
    Record(kIoNotOpen);
    return;
  }
  Flush(file);
  Unlink(file);
  if (file.fd >= 0 && ::close(file.fd) != 0) Record(kIoWriteFault);
  CloseSpooler(file.spooler_pid);
  file.fd = -1;
  file.spooler_pid = -1;
  file.open = false;
}

int IOResult() {
  const int code = g_io_result;
  g_io_result = kIoOk;
  return code;
}

void FlushOpenTextFiles() {
  for (TextFile* f = g_open_files; f != nullptr; f = f->next_open) {
    if (f->used > 0) Deliver(*f, f->buffer.data(), f->used);
    f->used = 0;
  }
}

}  // namespace lm
