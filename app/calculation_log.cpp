#include "app/calculation_log.h"

#include "platform/dos.h"
#include "screen/text_output.h"
#include "support/console.h"
#include "support/exit_chain.h"
#include "support/paths.h"
#include "support/text_helpers.h"

namespace lm {

TextFile LogFile;
String255 LogDir;
String255 LogBaseName;
String255 LogExt;

const std::array<std::string_view, 10> DeviceNames = {"CLOCK$", "CON",  "AUX",  "COM1", "COM2",
                                                      "PRN",    "LPT1", "LPT2", "LPT3", "NUL"};
const std::array<std::string_view, 7> DayNames = {"Minggu", "Senin", "Selasa", "Rabu",
                                                  "Kamis",  "Jumat", "Sabtu"};
const std::array<std::string_view, 13> MonthNames = {
    "",     "Januari", "Februari",  "Maret",   "April",    "Mei",     "Juni",
    "Juli", "Agustus", "September", "Oktober", "November", "Desember"};

namespace {

constexpr int kNameWidth = 30;
constexpr int32_t kLowSpace = 10'000;

String255 TwoDigits(int value) {
  return RepeatChar(static_cast<uint8_t>('0' + value / 10 % 10), 1) +
         RepeatChar(static_cast<uint8_t>('0' + value % 10), 1);
}

Attribute LogAttribute() {
  return MakeAttribute(11, 7);
}

void WriteName(const String255& name) {
  const String255 cut = Copy(name, 1, kNameWidth);
  WriteText(LogFile, cut);
  WriteText(LogFile, RepeatChar(' ', kNameWidth - cut.Length()));
  WriteText(LogFile, "   ");
  IOResult();
}

}  // namespace

String255 LogHeaderLine(int weekday, int day, int month, int year, int hour, int minute,
                        int second) {
  return String255(DayNames[static_cast<std::size_t>(weekday % 7)]) + ", " + NumberText(day, 0) +
         " " + String255(MonthNames[static_cast<std::size_t>(month)]) + " " + NumberText(year, 0) +
         ", " + TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second) + " WIB";
}

bool IsPlainFile(const String255& name) {
  // The expanded path keeps the case on Linux, so a device is recognised
  // whatever the case it was typed in, as DOS recognises it.
  const String255 upper = UpperCaseCopy(name);
  for (std::string_view device : DeviceNames) {
    if (upper == String255(device)) return false;
  }
  return true;
}

void OpenLog(const String255& argument) {
  AssignFile(LogFile, argument);
  const String255 path = ExpandPath(argument);
  if (FileExists(path)) {
    AppendFile(LogFile);
  } else {
    RewriteFile(LogFile);
  }
  if (IOResult() != 0) {
    WriteOutputLine("");
    WriteOutput("Gagal membuka file ");
    WriteOutputLine(path);
    Halt(1);
  }
  SplitPath(path, LogDir, LogBaseName, LogExt);

  const pc::dos::Date date = pc::dos::GetDate();
  const pc::dos::Time time = pc::dos::GetTime();
  WriteLineEnd(LogFile);
  WriteText(LogFile, LogHeaderLine(date.weekday, date.day, date.month, date.year, time.hour,
                                   time.minute, time.second));
  WriteLineEnd(LogFile);
  WriteLineEnd(LogFile);
  IOResult();
}

void ShowLogName() {
  if (IsPlainFile(LogBaseName)) {
    WriteAt(2, 1, Copy(LogDir + LogBaseName + LogExt, 1, 70), LogAttribute());
  } else {
    WriteAt(2, 1, UpperCaseCopy(LogBaseName), LogAttribute() + kBlink);
  }
}

void ShowDiskFree(bool blinkWhenLow) {
  // The filesystem that holds the log's directory stands in for its drive.
  const int32_t free = DiskFree(LogDir);
  Attribute attr = LogAttribute();
  if (blinkWhenLow && free < kLowSpace) attr = static_cast<Attribute>(attr + kBlink);
  WriteAt(59, 25, NumberText(free, 10) + " bytes free", attr);
}

void WriteLogRecord(const String255& firstName, const String255& secondName, int percentage) {
  WriteName(firstName);
  WriteName(secondName);
  WriteText(LogFile, NumberText(percentage, 2));
  WriteLineEnd(LogFile);
  IOResult();
  if (IsPlainFile(LogBaseName)) ShowDiskFree(false);
}

void CloseLog() {
  CloseFile(LogFile);
  IOResult();
}

}  // namespace lm
