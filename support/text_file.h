// Text files as the program's runtime keeps them: bound to a name, created
// or opened for appending, written through a 128-byte buffer with CR LF line
// ends, and closed, all through the DOS file services. A failing operation
// records an error code (the I/O result) instead of stopping the program;
// while one is recorded, further writes do nothing.
//
// Each line reaches the file as soon as it is complete, in one write that
// lands at the file's end: a record is never split across writes (so two
// programs appending to one log never tear each other's lines, and an end
// that skips the close loses nothing), and one the disk takes only in part
// is taken back out, so the file holds it whole or not at all.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pc/dos/dos_error.h"
#include "support/counted_string.h"

namespace lm {

inline constexpr std::size_t kTextBufferSize = 128;
inline constexpr uint8_t kCtrlZ = 0x1A;

// I/O result codes: a DOS service's error code as DOS numbers it, or one of
// the runtime's own from 100 up.
enum IoError : int {
  kIoOk = 0,
  kIoFileNotFound = static_cast<int>(pc::dos::DosError::kFileNotFound),
  kIoPathNotFound = static_cast<int>(pc::dos::DosError::kPathNotFound),
  kIoTooManyFiles = static_cast<int>(pc::dos::DosError::kTooManyOpenFiles),
  kIoAccessDenied = static_cast<int>(pc::dos::DosError::kAccessDenied),
  kIoFileExists = static_cast<int>(pc::dos::DosError::kFileExists),
  kIoWriteFault = 101,  // the disk took less than was written: it is full
  kIoNotAssigned = 102,
  kIoNotOpen = 103,
};

struct TextFile {
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  std::string name;  // the host path (or device name) as bound, whole
  bool open = false;
  uint16_t handle = 0;     // the DOS file handle
  bool device = false;     // a character device: each write is passed on at once
  bool lost_text = false;  // since it was opened, text written to it did not reach it
  std::array<uint8_t, kTextBufferSize> buffer{};
  std::size_t used = 0;
  TextFile* next_open = nullptr;  // the runtime's list of open files
};

void AssignFile(TextFile& file, std::string_view name);
// Creates the file empty (emptying it if it exists).
void RewriteFile(TextFile& file);
// Creates the file empty only when there is none: an existing file is left
// as it is and the I/O result is kIoFileExists.
void CreateNewFile(TextFile& file);
// Opens an existing file for writing at its end; a Ctrl-Z within its last
// 128 bytes cuts the file at the first such Ctrl-Z and writing starts there.
void AppendFile(TextFile& file);
void WriteText(TextFile& file, const String255& text);
void WriteLineEnd(TextFile& file);
void CloseFile(TextFile& file);

// What the file lost so far is not reported (text that was nobody's loss).
void ForgetLostText(TextFile& file);

// Returns the recorded error code and clears it.
int IOResult();

// Writes every open file's buffered text to its file (the end of the program).
void FlushOpenTextFiles();

// At the end of the program: a line on standard output for every file that
// lost text during the run; true when there was one.
bool ReportLostText();

}  // namespace lm
