// The notice a terminal smaller than 80x25 gets instead of the screen, in
// both of the program's languages, wrapped at word ends to the terminal's
// width so that nothing of it is cut off.
#pragma once

#include <string>
#include <vector>

namespace pc {

// The lines of text, none wider than `columns` (a word longer than that is
// cut into pieces that fit).
std::vector<std::string> SizeNoticeLines(int columns, int rows);
// The bytes that show them from the top left, cursor hidden.
std::string SizeNoticeBytes(int columns, int rows);

}  // namespace pc
