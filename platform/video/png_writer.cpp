/*
 * Builds a PNG in memory and, for the file writers, then puts it on disk. Encode lays the pixels
 * out in rows, deflates them as one zlib stream and wraps the result in chunks; the forms with and
 * without opacity share it. It assigns *png only after compression has succeeded, so a failed
 * encode leaves the caller's bytes as they were.
 */
#include "platform/video/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace pc {
namespace {

void PutWord(std::vector<uint8_t>& out, uint32_t v) {
  // Most significant byte first, as PNG requires: 640 (0x280) goes out as 0, 0, 2, 128.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutWord(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so its start is marked after the
  // length is written.
  const std::size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
  PutWord(out, static_cast<uint32_t>(crc));
}

// Each row a filter byte (none), then the pixels as RGB or RGBA.
bool Encode(const RgbImage& image, const std::vector<uint8_t>* opacity, int level,
            std::vector<uint8_t>* png, std::string* error) {
  const int channels = opacity != nullptr ? 4 : 3;
  // The loop below indexes opacity by pixel, so a size mismatch is refused before any row is
  // built.
  if (opacity != nullptr && opacity->size() != image.pixels.size()) {
    *error = "the opacity does not cover the picture";
    return false;
  }
  std::vector<uint8_t> raw;
  // A 640 by 400 RGB picture takes 400 * (1 + 1920) = 768,400 bytes.
  raw.reserve(static_cast<std::size_t>(image.height * (1 + image.width * channels)));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < image.width; ++x) {
      const auto i = static_cast<std::size_t>(y * image.width + x);
      const Rgb& p = image.pixels[i];
      raw.insert(raw.end(), {p.r, p.g, p.b});
      if (opacity != nullptr) raw.push_back((*opacity)[i]);
    }
  }
  // packed_size is the buffer's capacity going into compress2 and the compressed length coming
  // out, hence the resize afterwards.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), level) !=
      Z_OK) {
    *error = "cannot compress the picture";
    return false;
  }
  packed.resize(packed_size);

  *png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutWord(header, static_cast<uint32_t>(image.width));
  PutWord(header, static_cast<uint32_t>(image.height));
  // 8-bit RGB (2) or RGBA (6), deflate, no filter, no interlace
  header.insert(header.end(), {8, static_cast<uint8_t>(opacity != nullptr ? 6 : 2), 0, 0, 0});
  PutChunk(*png, "IHDR", header);
  PutChunk(*png, "IDAT", packed);
  PutChunk(*png, "IEND", {});
  return true;
}

bool Write(const std::string& path, const RgbImage& image, const std::vector<uint8_t>* opacity,
           std::string* error) {
  std::vector<uint8_t> png;
  // Encoding comes before fopen, which truncates, so a picture that cannot be encoded leaves an
  // existing file intact.
  if (!Encode(image, opacity, Z_BEST_COMPRESSION, &png, error)) return false;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool ok = std::fwrite(png.data(), 1, png.size(), out) == png.size();
  // fclose stands first so that it runs even after a short write; its result counts because
  // buffered bytes may only be written out then.
  if (std::fclose(out) != 0 || !ok) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace

bool EncodePng(const RgbImage& image, int level, std::vector<uint8_t>* png, std::string* error) {
  return Encode(image, nullptr, level, png, error);
}

bool WritePng(const std::string& path, const RgbImage& image, std::string* error) {
  return Write(path, image, nullptr, error);
}

bool WritePng(const std::string& path, const RgbImage& image, const std::vector<uint8_t>& opacity,
              std::string* error) {
  return Write(path, image, &opacity, error);
}

}  // namespace pc
