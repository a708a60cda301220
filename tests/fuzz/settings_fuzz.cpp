// The LOVEMETER_* environment: the input holds one value per variable,
// split at NUL bytes. Every value is taken within its range or refused
// with a message naming its variable; the clock text is also read alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/host/settings.h"
#include "platform/pc/emulated_clock.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

constexpr const char* kVariables[] = {
    "LOVEMETER_DISPLAY", "LOVEMETER_CLOCK",    "LOVEMETER_SPEED", "LOVEMETER_HEAP",
    "LOVEMETER_COLORS",  "LOVEMETER_GRAPHICS", "LOVEMETER_KEYS",  "LOVEMETER_SCREEN",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  (void)pc::ParseClockSetting(input);

  std::size_t start = 0;
  for (const char* variable : kVariables) {
    if (start > input.size()) {
      ::unsetenv(variable);
      continue;
    }
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    ::setenv(variable, std::string(input.substr(start, end - start)).c_str(), 1);
    start = end + 1;
  }
  std::string error;
  const auto settings = pc::SettingsFromEnvironment(&error);
  if (!settings) {
    FUZZ_CHECK(error.starts_with("LOVEMETER_"));
    return 0;
  }
  FUZZ_CHECK(settings->unpaced || (settings->speed_mhz >= 0.1 && settings->speed_mhz <= 10000));
  FUZZ_CHECK(settings->heap_bytes >= 0 && settings->heap_bytes <= 655'360);
  return 0;
}
