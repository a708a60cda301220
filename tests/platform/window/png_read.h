// Reads back the PNG pictures the headless driver writes (8-bit RGB, one
// image chunk stream, no filters).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/video/screen_render.h"

namespace lmtest {

// Gives the picture, or nullopt when the file cannot be read, a chunk runs past its end, the
// format is another one, or the data does not unpack to exactly the size the header promises.
inline std::optional<pc::RgbImage> ReadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
  // PNG numbers are big-endian. The caller makes sure that four bytes exist from this offset.
  auto word = [&](std::size_t at) {
    return static_cast<uint32_t>(file[at] << 24 | file[at + 1] << 16 | file[at + 2] << 8 |
                                 file[at + 3]);
  };
  if (file.size() < 8) return std::nullopt;
  pc::RgbImage image;
  std::vector<uint8_t> packed;
  // A chunk is a length, a type, its data and a checksum, so it takes 12 bytes besides the data.
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const uint32_t length = word(at);
    const std::string type(file.begin() + static_cast<long>(at) + 4,
                           file.begin() + static_cast<long>(at) + 8);
    if (at + 12 + length > file.size()) return std::nullopt;
    const auto data = file.begin() + static_cast<long>(at) + 8;
    if (type == "IHDR") {
      image.width = static_cast<int>(word(at + 8));
      image.height = static_cast<int>(word(at + 12));
      if (data[8] != 8 || data[9] != 2) return std::nullopt;  // 8-bit RGB only
    } else if (type == "IDAT") {
      // The compressed stream may be split over several chunks, so it is joined in file order
      // before unpacking.
      packed.insert(packed.end(), data, data + length);
    }
    at += 12 + length;
  }
  // Each line begins with one filter byte: 640 pixels take 1921 bytes.
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3 + 1;
  std::vector<uint8_t> raw(stride * static_cast<std::size_t>(image.height));
  // Goes in as the room available and comes back as the bytes unpacked, which exposes a stream
  // that is too short.
  uLongf raw_size = raw.size();
  if (uncompress(raw.data(), &raw_size, packed.data(), packed.size()) != Z_OK ||
      raw_size != raw.size()) {
    return std::nullopt;
  }
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* line = &raw[static_cast<std::size_t>(y) * stride];
    if (line[0] != 0) return std::nullopt;  // a filter this reader does not undo
    for (int x = 0; x < image.width; ++x)
      image.At(x, y) = {line[1 + 3 * x], line[2 + 3 * x], line[3 + 3 * x]};
  }
  return image;
}

}  // namespace lmtest
