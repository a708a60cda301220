#include "app/calculation_log.h"

#include "platform/pc/dos/dos.h"
#include "platform/pc/dos/dos_devices.h"
#include "screen/text_output.h"
#include "support/console.h"
#include "support/exit_chain.h"
#include "support/paths.h"
#include "support/text_helpers.h"

namespace lm {

TextFile LogFile;
HostPath LogDir;
String255 LogBaseName;
String255 LogExt;

// The names of DOS's own device table, in its order.
const std::array<std::string_view, 10> DeviceNames = [] {
  static_assert(pc::dos::kDevices.size() == 10);
  std::array<std::string_view, 10> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = pc::dos::kDevices[i].name;
  return names;
}();
const std::array<std::string_view, 7> DayNames = {"Minggu", "Senin", "Selasa", "Rabu",
                                                  "Kamis",  "Jumat", "Sabtu"};
const std::array<std::string_view, 13> MonthNames = {
    "",     "Januari", "Februari",  "Maret",   "April",    "Mei",     "Juni",
    "Juli", "Agustus", "September", "Oktober", "November", "Desember"};

namespace {

constexpr int kNameWidth = 30;
constexpr int kShownPathWidth = 70;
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

void OpenLog(const HostPath& argument) {
  // The log is named by its full path alone: what is tested, opened and
  // shown is one and the same file.
  const HostPath path = ExpandPath(argument);
  AssignFile(LogFile, path);
  int code = kIoPathNotFound;
  if (!path.empty()) {
    // Neither open empties a file: a log that appears or goes between the
    // test and the open is still opened the right way.
    bool exists = FileExists(path);
    for (int attempt = 1; attempt <= 2; ++attempt) {
      if (exists) {
        AppendFile(LogFile);
      } else {
        CreateNewFile(LogFile);
      }
      code = IOResult();
      if (code != (exists ? kIoFileNotFound : kIoFileExists)) break;
      exists = !exists;
    }
  }
  if (code != 0) {
    WriteOutputLine("");
    WriteOutput("Gagal membuka file ");
    WriteOutputOutsideText(path.empty() ? argument : path);
    WriteOutputLine("");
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
  // A printer that is not there has lost only the header: what the log's
  // warning tells of is a record that never reached it.
  if (!IsPlainFile(LogBaseName)) ForgetLostText(LogFile);
}

namespace {

// The log's name as row 1 shows it: the path of a plain file, a device's name.
String255 ShownLogName() {
  if (IsPlainFile(LogBaseName)) return String255(LogDir) + LogBaseName + LogExt;
  return UpperCaseCopy(LogBaseName);
}

}  // namespace

void ShowLogName() {
  if (IsPlainFile(LogBaseName)) {
    WriteAt(2, 1, Copy(ShownLogName(), 1, kShownPathWidth), LogAttribute());
  } else {
    WriteAt(2, 1, ShownLogName(), LogAttribute() + kBlink);
  }
}

bool LogLostRecords() {
  return LogFile.lost_text;
}

void ShowLogWriteFailure() {
  // In place of the name, blinking like the other warnings of the screen.
  WriteAt(2, 1, RepeatChar(' ', kShownPathWidth), LogAttribute());
  WriteAt(2, 1, Copy("Gagal menulis ke file " + ShownLogName(), 1, kShownPathWidth),
          LogAttribute() + kBlink);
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
