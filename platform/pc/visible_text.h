// Text from outside the program (a path, a name) made safe to show on the
// host's terminal: printable characters pass as they are, and every control
// character (C0, DEL, C1) and every byte that is not UTF-8 is spelt out the
// way `cat -v` spells it (ESC as ^[, CSI as M-^[, Latin-1 e-acute as M-i), so
// that nothing from outside can move the cursor, change colours or retitle
// the terminal.
#pragma once

#include <string>
#include <string_view>

namespace pc {

std::string VisibleText(std::string_view text);

}  // namespace pc
