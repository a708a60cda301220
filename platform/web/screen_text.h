// The text screen as Unicode text, for the page's screen-reader mirror:
// one line a row, each cell's CP437 character as Unicode, trailing blanks
// cut. A graphics mode has no text: the mirror describes the picture.
#pragma once

#include <string>

#include "platform/video/screen_reader.h"

namespace pc {

// Empty in a graphics mode or a mode the adapter does not have.
std::string ScreenTextUtf8(const ActiveScreen& screen);

}  // namespace pc
