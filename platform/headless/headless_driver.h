// The headless driver of the program: LOVEMETER_KEYS is the key script,
// LOVEMETER_SCREEN the file the dumps are appended to.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/headless_display.h"
#include "platform/host/settings.h"

namespace pc {

// Nothing, with a message in *error, when the script does not parse.
std::unique_ptr<HeadlessDisplay> MakeHeadlessDriver(const Settings& settings, std::string* error);

}  // namespace pc
