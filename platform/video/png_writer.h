// Writes an RGB picture as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/screen_render.h"

namespace pc {

// The PNG file's bytes for the picture, compressed at zlib's level (1 fast
// to 9 small); false, with a message in *error, when it cannot be made.
bool EncodePng(const RgbImage& image, int level, std::vector<uint8_t>* png, std::string* error);
// False, with a message in *error, when the file cannot be written.
bool WritePng(const std::string& path, const RgbImage& image, std::string* error);
// The same with an alpha channel: opacity[i] (0 clear to 255 opaque) for
// pixel i; an icon cut out of its background.
bool WritePng(const std::string& path, const RgbImage& image, const std::vector<uint8_t>& opacity,
              std::string* error);

}  // namespace pc
