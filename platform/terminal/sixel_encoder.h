// A picture as a sixel image: its palette's indices as the colour
// registers, each colour the picture holds defined, and runs of equal
// columns sent as one repeat. Pure.
#pragma once

#include <string>

#include "platform/terminal/indexed_picture.h"

namespace pc {

// The whole DCS string, with raster attributes giving square pixels and the
// picture's exact size.
std::string EncodeSixel(const IndexedPicture& picture);

}  // namespace pc
