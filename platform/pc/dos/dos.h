// INT 21h: the DOS services the program uses, on Linux.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pc::dos {

struct Date {
  uint16_t year;    // CX
  uint8_t month;    // DH
  uint8_t day;      // DL
  uint8_t weekday;  // AL, 0 = Sunday
};

struct Time {
  uint8_t hour;        // CH
  uint8_t minute;      // CL
  uint8_t second;      // DH
  uint8_t hundredths;  // DL
};

Date GetDate();  // 2Ah
Time GetTime();  // 2Ch

// 36h for the filesystem that holds `directory`: free bytes as a signed
// 32-bit count, 2,147,483,647 at most, -1 when there is no such place.
int32_t FreeSpace(const std::string& directory);
inline constexpr int32_t kMaxReportedFree = 2'147'483'647;
int32_t CapFreeSpace(uint64_t bytes);

// The program's command line as DOS hands it over in the program segment
// prefix; here the host's arguments, each whole.
void SetCommandLine(int argc, const char* const* argv);
// Argument n (from 1), or the empty text when there is none.
std::string_view CommandLineArgument(std::size_t n);

// 09h: the bytes up to, not including, the first "$".
void PrintDollarString(std::span<const uint8_t> text);
// The runtime's writes to standard output.
void WriteStandardOutput(std::string_view bytes);

}  // namespace pc::dos
