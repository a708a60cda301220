// The notice a terminal smaller than 80x25 gets instead of the screen, in
// both of the program's languages, wrapped at word ends to the terminal's
// width so that nothing of it is cut off. It says how to leave, and it
// carries its own colours, so it reads on a light terminal as on a dark one.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal/cell_writer.h"

namespace pc {

// The lines of text, none wider than `columns` (a word longer than that is
// cut into pieces that fit).
std::vector<std::string> SizeNoticeLines(int columns, int rows);
// The bytes that show them from the top left on the notice's own colours,
// the whole terminal cleared to them, cursor hidden.
std::string SizeNoticeBytes(int columns, int rows, const WriterOptions& colors);
// The request that the terminal's window grow to hold 80x25 (XTWINOPS 8),
// keeping any size it already has beyond that.
std::string WindowSizeRequest(int columns, int rows);

}  // namespace pc
