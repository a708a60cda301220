/*
 * Answers the program's date, time, command-line, disk-space and output requests from the host and
 * the current machine. Services that touch the machine fetch it through one helper, which charges
 * the DOS call first. Arguments sit in a process-wide list, so they must be stored before they are
 * read.
 */
#include "platform/pc/dos/dos.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/pc/dos/dos_call.h"
#include "platform/pc/dos/dos_long_paths.h"
#include "platform/pc/internal/machine.h"

namespace pc::dos {
namespace {

Machine& Dos() {
  Machine& m = CurrentMachine();
  m.Charge(kCyclesDosCall);
  return m;
}

std::vector<std::string> g_arguments;

}  // namespace

void ChargeDosCall() {
  if (HaveMachine()) CurrentMachine().Charge(kCyclesDosCall);
}

void SetCommandLine(int argc, const char* const* argv) {
  g_arguments.clear();
  // Skipping argv[0] puts argument n at index n - 1; a null entry ends the list early.
  for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i) {
    g_arguments.emplace_back(argv[i]);
  }
}

// The view points into the stored list, so the next SetCommandLine invalidates it.
std::string_view CommandLineArgument(std::size_t n) {
  return n >= 1 && n <= g_arguments.size() ? std::string_view(g_arguments[n - 1])
                                           : std::string_view();
}

Date GetDate() {
  Machine& m = Dos();
  m.NoteClockRead();
  // DOS notices the timer's midnight flag when it is asked for the date.
  m.memory().SetByte(kBdaSegment, kBdaMidnightFlag, 0);
  const CivilTime t = m.clock().Civil();
  return {static_cast<uint16_t>(t.year), static_cast<uint8_t>(t.month), static_cast<uint8_t>(t.day),
          static_cast<uint8_t>(t.weekday)};
}

Time GetTime() {
  Machine& m = Dos();
  m.NoteClockRead();
  const CivilTime t = m.clock().Civil();
  return {static_cast<uint8_t>(t.hour), static_cast<uint8_t>(t.minute),
          static_cast<uint8_t>(t.second), static_cast<uint8_t>(t.hundredths)};
}

// Compares before narrowing: 3,000,000,000 cast directly would turn negative and look like a
// failure.
int32_t CapFreeSpace(uint64_t bytes) {
  return bytes > static_cast<uint64_t>(kMaxReportedFree) ? kMaxReportedFree
                                                         : static_cast<int32_t>(bytes);
}

int32_t FreeSpace(const std::string& directory) {
  // Called only for its charge, which applies even if the lookup fails.
  Dos();
  const int folder = OpenAnyLength(directory, O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return -1;
  struct statvfs fs {};
  const int rc = ::fstatvfs(folder, &fs);
  ::close(folder);
  if (rc != 0) return -1;
  // Counts blocks open to unprivileged users: 1,000,000 of 4,096 bytes is 4,096,000,000, reported
  // as 2,147,483,647.
  return CapFreeSpace(static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize);
}

void PrintDollarString(std::span<const uint8_t> text) {
  Machine& m = Dos();
  // Without a "$", end is the span's end and everything is written.
  const auto end = std::find(text.begin(), text.end(), static_cast<uint8_t>('$'));
  m.display().WriteStdout(std::string_view(reinterpret_cast<const char*>(text.data()),
                                           static_cast<std::size_t>(end - text.begin())));
}

void WriteStandardOutput(std::string_view bytes) {
  Dos().display().WriteStdout(bytes);
}

}  // namespace pc::dos
