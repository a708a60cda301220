/*
 * Unpacks PSF1 fonts, reads their Unicode tables and builds one bitmap of 256 glyphs indexed by
 * CP437 code. The first file that can be read sets the height, and later files of the same height
 * supply characters it lacks. The shared getters do this once per size and keep the result, a
 * failure included.
 */
#include "platform/vga_font.h"

#include <zlib.h>

#include <algorithm>
#include <map>

#include "platform/cp437.h"

namespace pc {
namespace {

constexpr uint8_t kPsf1Magic0 = 0x36, kPsf1Magic1 = 0x04;
constexpr uint8_t kPsf1Mode512 = 0x01, kPsf1ModeHasTable = 0x02;
constexpr uint16_t kPsf1Separator = 0xFFFF, kPsf1StartSequence = 0xFFFE;

struct PsfFont {
  int height = 0;
  std::vector<uint8_t> bits;
  std::map<char32_t, std::size_t> glyph_of;
};

std::optional<std::vector<uint8_t>> ReadGzip(const std::string& path) {
  gzFile in = gzopen(path.c_str(), "rb");
  if (in == nullptr) return std::nullopt;
  std::vector<uint8_t> data;
  uint8_t chunk[8192];
  int n = 0;
  while ((n = gzread(in, chunk, sizeof chunk)) > 0) data.insert(data.end(), chunk, chunk + n);
  // gzread gives 0 at the end of the data and -1 on an error, so a file that breaks off in an
  // error is refused whole.
  const bool ok = n == 0;
  gzclose(in);
  if (!ok) return std::nullopt;
  return data;
}

std::optional<PsfFont> ReadPsf1(const std::string& path) {
  const auto data = ReadGzip(path);
  if (!data || data->size() < 4 || (*data)[0] != kPsf1Magic0 || (*data)[1] != kPsf1Magic1) {
    return std::nullopt;
  }
  PsfFont font;
  const uint8_t mode = (*data)[2];
  font.height = (*data)[3];
  const std::size_t glyphs = (mode & kPsf1Mode512) ? 512 : 256;
  // The table follows the 4-byte header and the bitmaps, one byte per row: 256 glyphs of height 16
  // put it at 4 + 256 * 16 = 4100.
  const std::size_t table_start = 4 + glyphs * static_cast<std::size_t>(font.height);
  // Glyphs are looked up by character only, so a font without a table is of no use here.
  if (font.height == 0 || data->size() < table_start || !(mode & kPsf1ModeHasTable)) {
    return std::nullopt;
  }
  font.bits.assign(data->begin() + 4, data->begin() + static_cast<long>(table_start));
  std::size_t glyph = 0;
  bool in_sequence = false;
  for (std::size_t i = table_start; i + 1 < data->size() && glyph < glyphs; i += 2) {
    // Low byte first: BA 25 reads as 0x25BA.
    const uint16_t u = static_cast<uint16_t>((*data)[i] | ((*data)[i + 1] << 8));
    if (u == kPsf1Separator) {
      ++glyph;
      in_sequence = false;
    } else if (u == kPsf1StartSequence) {
      // What follows, up to the separator, spells combined characters, so none of it may be mapped
      // as a character by itself.
      in_sequence = true;
    } else if (!in_sequence) {
      // emplace keeps the first glyph listed for a character; later duplicates change nothing.
      font.glyph_of.emplace(u, glyph);
    }
  }
  return font;
}

// Shapes close enough to stand in where no font has the CP437 one.
char32_t Alternate(char32_t u) {
  switch (u) {
    case U'\u25BA':
      return U'\u25B6';  // ► as ▶
    case U'\u25C4':
      return U'\u25C0';  // ◄ as ◀
    default:
      return 0;
  }
}

}  // namespace

std::optional<VgaFont> VgaFont::Load16(std::string* error) {
  return Load({kVgaFont16Path, kVgaFont16FillPath}, error);
}

std::optional<VgaFont> VgaFont::Load8(std::string* error) {
  return Load({kVgaFont8Path, kVgaFont8FillPath}, error);
}

const VgaFont* VgaFont::Shared16(std::string* error) {
  // Must stand before font, whose initializer writes to it; being static, it still holds the
  // message for later callers.
  static std::string load_error;
  static const std::optional<VgaFont> font = Load16(&load_error);
  if (!font && error != nullptr) *error = load_error;
  return font ? &*font : nullptr;
}

const VgaFont* VgaFont::Shared8(std::string* error) {
  static std::string load_error;
  static const std::optional<VgaFont> font = Load8(&load_error);
  if (!font && error != nullptr) *error = load_error;
  return font ? &*font : nullptr;
}

std::optional<VgaFont> VgaFont::Load(const std::vector<std::string>& paths, std::string* error) {
  std::vector<PsfFont> fonts;
  for (const std::string& path : paths) {
    auto font = ReadPsf1(path);
    // Load copies and indexes with a single height, so a file of another height cannot be mixed
    // in.
    if (font && (fonts.empty() || font->height == fonts.front().height)) {
      fonts.push_back(std::move(*font));
    }
  }
  if (fonts.empty()) {
    *error = "cannot read the console font " + paths.front() +
             " (from the Debian package console-setup-linux)";
    return std::nullopt;
  }
  VgaFont out;
  out.height_ = fonts.front().height;
  const auto h = static_cast<std::size_t>(out.height_);
  out.bits_.assign(256 * h, 0);
  // Code 0 is skipped and stays blank from the zero fill.
  for (int code = 1; code < 256; ++code) {
    const char32_t u = kCp437ToUnicode[static_cast<std::size_t>(code)];
    const uint8_t* found = nullptr;
    for (char32_t want : {u, Alternate(u), U'?'}) {
      for (const PsfFont& f : fonts) {
        const auto it = f.glyph_of.find(want);
        if (want != 0 && it != f.glyph_of.end()) {
          found = &f.bits[it->second * h];
          break;
        }
      }
      if (found != nullptr) break;
      if (want == u) ++out.missing_;
    }
    if (found != nullptr)
      std::copy(found, found + h, &out.bits_[static_cast<std::size_t>(code) * h]);
  }
  return out;
}

}  // namespace pc
