/*
 * Packs an indexed picture into a PNG held in memory, and wraps such a PNG as base64 text in kitty
 * graphics escape sequences. EncodePng packs and filters the rows, deflates them and frames the
 * result in chunks; its output is what KittyTransmitAndPlace takes. No state is kept between
 * calls, so the image id is the only link between a transmission and a later KittyDelete.
 */
#include "platform/terminal/kitty_encoder.h"

#include <zlib.h>

#include <cstdio>

namespace pc {
namespace {

// A multiple of 4, so each sequence but the last ends on a whole base64 group: 4096 characters
// carry 3072 bytes.
constexpr std::size_t kChunkBytes = 4096;  // base64 per escape sequence, the protocol's limit

void AppendBigEndian(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 24);
  out += static_cast<char>(v >> 16);
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}

// The CRC covers the type and the data but not the length, so those two are joined first.
void AppendChunk(std::string& png, const char type[4], const std::string& data) {
  AppendBigEndian(png, static_cast<uint32_t>(data.size()));
  std::string body(type, 4);
  body += data;
  png += body;
  AppendBigEndian(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                   static_cast<uInt>(body.size()))));
}

// PNG allows only these depths for indexed colour, so 5 colours already take 4 bits.
int BitDepthFor(std::size_t colors) {
  return colors <= 2 ? 1 : colors <= 4 ? 2 : colors <= 16 ? 4 : 8;
}

std::string Base64(const std::string& in) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < in.size(); i += 3) {
    const uint32_t a = static_cast<uint8_t>(in[i]);
    // Bytes past the end count as zero and their digits become '=': the single byte 0x4D gives
    // "TQ==".
    const uint32_t b = i + 1 < in.size() ? static_cast<uint8_t>(in[i + 1]) : 0;
    const uint32_t c = i + 2 < in.size() ? static_cast<uint8_t>(in[i + 2]) : 0;
    const uint32_t v = a << 16 | b << 8 | c;
    out += kDigits[v >> 18 & 63];
    out += kDigits[v >> 12 & 63];
    out += i + 1 < in.size() ? kDigits[v >> 6 & 63] : '=';
    out += i + 2 < in.size() ? kDigits[v & 63] : '=';
  }
  return out;
}

}  // namespace

std::string EncodePng(const IndexedPicture& picture) {
  const int depth = BitDepthFor(picture.palette.size());
  const std::size_t row_bytes = (static_cast<std::size_t>(picture.width) * depth + 7) / 8;
  // Each row: filter 2 (Up) where it repeats the row above, else 0 (None).
  std::string raw;
  raw.reserve((row_bytes + 1) * static_cast<std::size_t>(picture.height));
  std::string packed(row_bytes, '\0'), previous;
  for (int y = 0; y < picture.height; ++y) {
    std::fill(packed.begin(), packed.end(), '\0');
    for (int x = 0; x < picture.width; ++x) {
      const int bit = x * depth;
      // The leftmost pixel takes the highest bits: at depth 2, x = 5 starts at bit 10, so it goes
      // to byte 1 shifted left by 4. An index wider than the depth would spill into its neighbour.
      packed[static_cast<std::size_t>(bit / 8)] |=
          static_cast<char>(picture.At(x, y) << (8 - depth - bit % 8));
    }
    // previous starts empty, so a first row that has pixels is written in full.
    if (packed == previous) {
      raw += '\x02';
      raw.append(row_bytes, '\0');
    } else {
      raw += '\x00';
      raw += packed;
    }
    previous = packed;
  }
  // compressBound gives room for the worst case; compress2 then puts the real length in size, and
  // the string is cut to it.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string deflated(size, '\0');
  compress2(reinterpret_cast<Bytef*>(deflated.data()), &size,
            reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
  deflated.resize(size);

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  AppendBigEndian(header, static_cast<uint32_t>(picture.width));
  AppendBigEndian(header, static_cast<uint32_t>(picture.height));
  header += static_cast<char>(depth);
  header += '\x03';        // indexed colour
  header.append(3, '\0');  // deflate, adaptive filters, no interlace
  AppendChunk(png, "IHDR", header);
  std::string palette;
  for (const Rgb& c : picture.palette) {
    palette += static_cast<char>(c.r);
    palette += static_cast<char>(c.g);
    palette += static_cast<char>(c.b);
  }
  AppendChunk(png, "PLTE", palette);
  AppendChunk(png, "IDAT", deflated);
  AppendChunk(png, "IEND", "");
  return png;
}

std::string KittyTransmitAndPlace(const std::string& png, uint32_t id, int offset_x, int offset_y,
                                  int columns, int rows) {
  const std::string data = Base64(png);
  std::string out;
  char head[128];
  std::snprintf(head, sizeof head, "\x1b_Ga=T,f=100,i=%u,p=1,q=2,C=1,X=%d,Y=%d,c=%d,r=%d,", id,
                offset_x, offset_y, columns, rows);
  // Only the first sequence carries the image's keys; 10000 characters go out as 4096, 4096 and
  // 1808 with m=1, m=1 and m=0. The test for at == 0 sends one sequence even when there is no
  // data.
  for (std::size_t at = 0; at < data.size() || at == 0; at += kChunkBytes) {
    const bool last = at + kChunkBytes >= data.size();
    out += at == 0 ? head : "\x1b_G";
    out += last ? "m=0;" : "m=1;";
    out.append(data, at, kChunkBytes);
    out += "\x1b\\";
  }
  return out;
}

std::string KittyDelete(uint32_t id) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "\x1b_Ga=d,d=I,i=%u,q=2\x1b\\", id);
  return buf;
}

}  // namespace pc
