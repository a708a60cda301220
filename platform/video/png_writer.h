// Writes an RGB picture as a PNG file.
#pragma once

#include <string>

#include "platform/video/screen_render.h"

namespace pc {

// False, with a message in *error, when the file cannot be written.
bool WritePng(const std::string& path, const RgbImage& image, std::string* error);

}  // namespace pc
