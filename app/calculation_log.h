// The calculation log: a text file or DOS device named by the first
// argument, a dated header per run and a 68-character line per calculation;
// its name on the top row and the free space of its disk on the bottom row.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "support/counted_string.h"
#include "support/paths.h"
#include "support/text_file.h"

namespace lm {

extern TextFile LogFile;
extern HostPath LogDir;  // the directory with its closing "/", whole
extern String255 LogBaseName;
extern String255 LogExt;

extern const std::array<std::string_view, 10> DeviceNames;  // DOS's device table
extern const std::array<std::string_view, 7> DayNames;      // 0 = Sunday
extern const std::array<std::string_view, 13> MonthNames;   // 1 to 12

// Ends the program with exit code 1 when the log cannot be opened. An
// existing log is never emptied.
void OpenLog(const HostPath& argument);
void ShowLogName();
// Whether text written to the log failed to reach it (a full disk, a
// device that refused it), and the warning row 1 then shows.
bool LogLostRecords();
void ShowLogWriteFailure();
void ShowDiskFree(bool blinkWhenLow);
bool IsPlainFile(const String255& name);
void WriteLogRecord(const String255& firstName, const String255& secondName, int percentage);
void CloseLog();

// The header line of a run, without its line ends.
String255 LogHeaderLine(int weekday, int day, int month, int year, int hour, int minute,
                        int second);

}  // namespace lm
