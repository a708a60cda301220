// The program's icon: the monitor of the intro's picture of the computer,
// showing its heart, in mode 4's four colours (0 black, 1 light cyan,
// 2 light magenta, 3 white), cut out: around it the pixels are kClear.
#pragma once

#include "intro/pictures/canvas.h"
#include "intro/pictures/pictures.h"

namespace lm::art {

// Large sizes are the picture's monitor itself, scaled; below that the
// picture's one-pixel lines and its lettering would fall between the icon's
// pixels, so small sizes are drawn for their grid: whole-pixel bezel and
// stand, a heart shaped for the size, details only where they still show.
inline constexpr int kFirstScaledIconSize = 96;

// No pixel: the desktop's background shows through.
inline constexpr uint8_t kClear = 4;

// The icon as a size x size canvas; sizes from 16 up.
Canvas DrawIcon(int size, const Fonts& fonts);

}  // namespace lm::art
