// LOVEMETER_KEYS scripts: a script is either read whole, with every wait
// within a day and every key a real code, or refused with the variable named.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/key_script.h"
#include "platform/pc/emulated_clock.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  std::vector<pc::ScriptStep> steps;
  std::string error;
  if (!pc::ParseKeyScript(script, &steps, &error)) {
    FUZZ_CHECK(error.starts_with("LOVEMETER_KEYS: "));
    return 0;
  }
  for (const pc::ScriptStep& step : steps) {
    switch (step.kind) {
      case pc::ScriptStep::Kind::kWait:
        FUZZ_CHECK(step.wait_micros >= 0 && step.wait_micros <= pc::kMicrosPerDay);
        break;
      case pc::ScriptStep::Kind::kKey:
        FUZZ_CHECK(step.key.character >= pc::keys::kFirstTextCharacter || step.key.scan != 0);
        break;
      case pc::ScriptStep::Kind::kPicture:
        FUZZ_CHECK(!step.name.empty());
        break;
      default:
        break;
    }
  }
  return 0;
}
