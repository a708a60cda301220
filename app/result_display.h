// One calculation: the pyramid in the left panel, the result box in the
// colour of the score, the log record, a key, and the box gone again.
#pragma once

#include "app/love_form.h"
#include "screen/text_output.h"

namespace lm {

// Shared by the result box and the exit dialog, never both at once.
extern ScreenImage DialogBackup;

void RunCalculation(LoveForm& form, bool logActive);

}  // namespace lm
