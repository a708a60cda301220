// The headless driver's key script: whitespace-separated tokens, key names,
// "quoted text", wait:2s / wait:250ms / wait:38t, dump and png:NAME.png.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_display.h"

namespace pc {

// The steps of a script; false with a message naming the bad token.
bool ParseKeyScript(std::string_view script, std::vector<ScriptStep>* steps, std::string* error);

}  // namespace pc
