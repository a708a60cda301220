// The application's state put back as a fresh start finds it (flags, the
// log's name, the dialog backup, the text tables in their stored form), and
// the layers below it (the form layer keeps no state between calls).
#pragma once

namespace lm {

void ResetAppState();

}  // namespace lm
