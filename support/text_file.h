// Text files as the program's runtime keeps them: bound to a name, created
// or opened for appending, written through a 128-byte buffer with CR LF line
// ends, and closed. A failing operation records an error code (the I/O
// result) instead of stopping the program; while one is recorded, further
// writes do nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "support/counted_string.h"

namespace lm {

inline constexpr std::size_t kTextBufferSize = 128;
inline constexpr uint8_t kCtrlZ = 0x1A;

// I/O result codes, numbered as DOS and the runtime number them.
enum IoError : int {
  kIoOk = 0,
  kIoFileNotFound = 2,
  kIoPathNotFound = 3,
  kIoTooManyFiles = 4,
  kIoAccessDenied = 5,
  kIoWriteFault = 101,
  kIoNotAssigned = 102,
  kIoNotOpen = 103,
};

struct TextFile {
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  std::string name;  // the host path (or device name) as bound
  bool open = false;
  int fd = -1;
  bool device = false;   // a character device: each write is passed on at once
  bool console = false;  // CON: the emulated PC's screen
  int spooler_pid = -1;  // PRN and LPTn: the print spooler taking the text
  std::array<uint8_t, kTextBufferSize> buffer{};
  std::size_t used = 0;
  TextFile* next_open = nullptr;  // the runtime's list of open files
};

void AssignFile(TextFile& file, const String255& name);
// Creates the file empty (emptying it if it exists).
void RewriteFile(TextFile& file);
// Opens an existing file for writing at its end; a Ctrl-Z within its last
// 128 bytes cuts the file at the first such Ctrl-Z and writing starts there.
void AppendFile(TextFile& file);
void WriteText(TextFile& file, const String255& text);
void WriteLineEnd(TextFile& file);
void CloseFile(TextFile& file);

// Returns the recorded error code and clears it.
int IOResult();

// Writes every open file's buffered text to its file (the end of the program).
void FlushOpenTextFiles();

}  // namespace lm
