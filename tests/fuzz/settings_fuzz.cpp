// The LOVEMETER_* environment: the input holds one value per variable,
// split at NUL bytes. Every value is taken within its range or refused
// with a message naming its variable; the clock text is also read alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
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

// One "NAME=value" entry a variable, owned here and handed to putenv, which
// keeps the pointer: each input's value takes the place of the one before.
// (setenv copies every value it is given and frees none, as a pointer to an
// old one may still be held: over millions of inputs the copies fill memory.)
// Never destroyed: the environment points into them until the process ends.
std::string* const owned_entries = new std::string[std::size(kVariables)];

void SetVariable(std::size_t index, std::string_view value) {
  const char* name = kVariables[index];
  // Out of the environment first, so it never points at the buffer being replaced.
  ::unsetenv(name);
  owned_entries[index] = std::string(name) + "=" + std::string(value);
  ::putenv(owned_entries[index].data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  (void)pc::ParseClockSetting(input);

  std::size_t start = 0;
  for (std::size_t i = 0; i < std::size(kVariables); ++i) {
    if (start > input.size()) {
      ::unsetenv(kVariables[i]);
      continue;
    }
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    SetVariable(i, input.substr(start, end - start));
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
