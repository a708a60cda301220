#include "support/text_file.h"

#include <algorithm>
#include <span>
#include <vector>

#include "platform/pc/dos/dos_devices.h"
#include "platform/pc/dos/dos_files.h"
#include "support/console.h"

namespace lm {
namespace {

namespace dos = pc::dos;

int g_io_result = kIoOk;
TextFile* g_open_files = nullptr;
std::vector<std::string> g_lost_files;  // names, each once, for the report at the end

void Record(int code) {
  if (g_io_result == kIoOk) g_io_result = code;
}

void Record(dos::DosError error) {
  Record(static_cast<int>(error));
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

// A device by its own name (PRN), never as a file of that name in the
// current directory.
std::string ReportedName(const TextFile& file) {
  if (const auto device = dos::DeviceNamed(file.name)) return std::string(dos::DeviceName(*device));
  return file.name;
}

void NoteLost(TextFile& file) {
  file.lost_text = true;
  const std::string name = ReportedName(file);
  if (std::find(g_lost_files.begin(), g_lost_files.end(), name) == g_lost_files.end()) {
    g_lost_files.push_back(name);
  }
}

// Cuts off the count bytes a write put at the end of the file, unless
// another program has written after them since.
void TakeBack(const TextFile& file, std::size_t count) {
  const auto here = dos::SeekFile(file.handle, 0, dos::SeekOrigin::kCurrent);
  const auto end = dos::SeekFile(file.handle, 0, dos::SeekOrigin::kEnd);
  if (!here.ok() || !end.ok() || end.value != here.value) return;
  const int64_t start = here.value - static_cast<int64_t>(count);
  if (dos::SeekFile(file.handle, start, dos::SeekOrigin::kStart).ok()) {
    dos::WriteFile(file.handle, {});  // a write of no bytes cuts the file here
  }
}

void Flush(TextFile& file) {
  if (file.used == 0) return;
  const std::span<const uint8_t> text(file.buffer.data(), file.used);
  file.used = 0;
  const auto written = dos::WriteFile(file.handle, text);
  if (written.ok() && written.value == text.size()) return;
  if (written.value > 0 && !file.device) TakeBack(file, written.value);
  if (written.ok()) {
    Record(kIoWriteFault);
  } else {
    Record(written.error);
  }
  NoteLost(file);
}

enum class OpenKind { kCreate, kCreateNew, kAppend };

bool Open(TextFile& file, OpenKind kind) {
  if (file.name.empty()) {
    Record(kIoNotAssigned);
    return false;
  }
  if (file.open) CloseFile(file);
  file.used = 0;
  // The runtime only ever adds text at a file's end, so every write is put
  // there in one piece, whoever else is appending to the file.
  constexpr auto kAtEnd = dos::Placement::kAtEnd;
  const dos::DosResult<dos::Handle> opened =
      kind == OpenKind::kCreate      ? dos::CreateFile(file.name, kAtEnd)
      : kind == OpenKind::kCreateNew ? dos::CreateNewFile(file.name, kAtEnd)
                                     : dos::OpenFile(file.name, dos::Access::kReadWrite, kAtEnd);
  if (!opened.ok()) {
    Record(opened.error);
    return false;
  }
  const auto info = dos::GetDeviceInformation(opened.value);
  file.handle = opened.value;
  file.device = info.ok() && (info.value & dos::kInfoDevice) != 0;
  file.lost_text = false;
  file.open = true;
  LinkOpen(file);
  return true;
}

// Cuts the file at the first Ctrl-Z of its last 128 bytes, as the runtime
// does so that appended text is not hidden behind an end-of-file mark: the
// tail is read, and a write of no bytes at the mark cuts the file there.
void CutAtCtrlZ(const TextFile& file) {
  const auto size = dos::SeekFile(file.handle, 0, dos::SeekOrigin::kEnd);
  if (!size.ok()) return;
  const int64_t tail_start = std::max<int64_t>(0, size.value - int64_t{kTextBufferSize});
  std::array<uint8_t, kTextBufferSize> tail{};
  if (!dos::SeekFile(file.handle, tail_start, dos::SeekOrigin::kStart).ok()) return;
  const auto read = dos::ReadFile(file.handle, tail);
  if (!read.ok()) {
    Record(read.error);
    return;
  }
  const auto end = tail.begin() + read.value;
  const auto mark = std::find(tail.begin(), end, kCtrlZ);
  if (mark != end) {
    dos::SeekFile(file.handle, tail_start + (mark - tail.begin()), dos::SeekOrigin::kStart);
    const auto cut = dos::WriteFile(file.handle, {});
    if (!cut.ok()) Record(cut.error);
  }
  dos::SeekFile(file.handle, 0, dos::SeekOrigin::kEnd);
}

}  // namespace

TextFile::~TextFile() {
  if (!open) return;
  Unlink(*this);
  dos::CloseFile(handle);
}

void AssignFile(TextFile& file, std::string_view name) {
  if (file.open) CloseFile(file);
  file.name = std::string(name);
}

void RewriteFile(TextFile& file) {
  Open(file, OpenKind::kCreate);
}

void CreateNewFile(TextFile& file) {
  Open(file, OpenKind::kCreateNew);
}

void AppendFile(TextFile& file) {
  if (Open(file, OpenKind::kAppend) && !file.device) CutAtCtrlZ(file);
}

void WriteText(TextFile& file, const String255& text) {
  if (g_io_result != kIoOk) return;
  if (!file.open) {
    Record(kIoNotOpen);
    return;
  }
  for (int i = 1; i <= text.Length(); ++i) {
    const uint8_t c = text.At(i);
    file.buffer[file.used++] = c;
    // A line goes out at its end; a line longer than the buffer when the
    // buffer is full.
    if (c == '\n' || file.used == kTextBufferSize) {
      Flush(file);
      if (g_io_result != kIoOk) return;
    }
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
  if (const dos::DosError closed = dos::CloseFile(file.handle); closed != dos::DosError::kNone) {
    Record(closed);
  }
  file.handle = 0;
  file.open = false;
}

void ForgetLostText(TextFile& file) {
  if (!file.lost_text) return;
  file.lost_text = false;
  std::erase(g_lost_files, ReportedName(file));
}

int IOResult() {
  const int code = g_io_result;
  g_io_result = kIoOk;
  return code;
}

void FlushOpenTextFiles() {
  for (TextFile* f = g_open_files; f != nullptr; f = f->next_open) Flush(*f);
}

bool ReportLostText() {
  const bool any = !g_lost_files.empty();
  for (const std::string& name : g_lost_files) {
    WriteOutputLine("");
    WriteOutput("Gagal menulis ke file ");
    WriteOutputOutsideText(name);
    WriteOutputLine("");
  }
  g_lost_files.clear();
  return any;
}

}  // namespace lm
