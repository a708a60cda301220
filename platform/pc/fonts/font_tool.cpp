// Reads the VGA console fonts of Debian's console-setup (PSF files with
// Unicode tables) and writes the C++ source that holds their glyphs arranged
// by code page 437, so the program carries its fonts and needs none at run
// time. No one font there holds every CP437 picture, so a second VGA font
// fills the gaps; a code neither has is drawn as "?".
//
//   font_tool OUTPUT.cpp FONT_DIR
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc/cp437.h"

namespace {

struct FontFiles {
  const char* table;  // the name of the array in the generated source
  int height;
  std::vector<std::string> files;  // in order of preference
};

const FontFiles kFonts[] = {
    {"kVgaGlyphs16", 16, {"Uni2-VGA16.psf.gz", "FullGreek-VGA16.psf.gz"}},
    {"kVgaGlyphs8", 8, {"Uni2-VGA8.psf.gz", "FullGreek-VGA8.psf.gz"}},
};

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
  const std::size_t table_start = 4 + glyphs * static_cast<std::size_t>(font.height);
  if (font.height == 0 || data->size() < table_start || !(mode & kPsf1ModeHasTable)) {
    return std::nullopt;
  }
  font.bits.assign(data->begin() + 4, data->begin() + static_cast<long>(table_start));
  std::size_t glyph = 0;
  bool in_sequence = false;
  for (std::size_t i = table_start; i + 1 < data->size() && glyph < glyphs; i += 2) {
    const uint16_t u = static_cast<uint16_t>((*data)[i] | ((*data)[i + 1] << 8));
    if (u == kPsf1Separator) {
      ++glyph;
      in_sequence = false;
    } else if (u == kPsf1StartSequence) {
      in_sequence = true;
    } else if (!in_sequence) {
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

// The 256 CP437 glyphs, one byte per scan line, and in *stand_ins how many
// took a stand-in glyph; false with a message when a file is missing,
// unreadable or of another height.
bool ArrangeByCp437(const FontFiles& want, const std::string& dir, std::vector<uint8_t>* bits,
                    int* stand_ins, std::string* error) {
  std::vector<PsfFont> fonts;
  for (const std::string& name : want.files) {
    const std::string path = dir + "/" + name;
    auto font = ReadPsf1(path);
    if (!font || font->height != want.height) {
      *error = "cannot read the " + std::to_string(want.height) + "-line console font " + path +
               " (from the Debian package console-setup-linux)";
      return false;
    }
    fonts.push_back(std::move(*font));
  }
  const auto h = static_cast<std::size_t>(want.height);
  bits->assign(256 * h, 0);
  int missing = 0;
  for (int code = 1; code < 256; ++code) {
    const char32_t u = pc::kCp437ToUnicode[static_cast<std::size_t>(code)];
    const uint8_t* found = nullptr;
    for (char32_t candidate : {u, Alternate(u), U'?'}) {
      for (const PsfFont& f : fonts) {
        const auto it = f.glyph_of.find(candidate);
        if (candidate != 0 && it != f.glyph_of.end()) {
          found = &f.bits[it->second * h];
          break;
        }
      }
      if (found != nullptr) break;
      if (candidate == u) ++missing;
    }
    if (found != nullptr) {
      std::copy(found, found + h,
                bits->begin() + static_cast<long>(static_cast<std::size_t>(code) * h));
    }
  }
  *stand_ins = missing;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp FONT_DIR\n", argv[0]);
    return 2;
  }
  std::string source =
      "// Made by platform/pc/fonts/font_tool from Debian's console fonts. Do not edit.\n"
      "#include \"platform/pc/fonts/vga_glyphs.h\"\n\nnamespace pc {\n";
  for (const FontFiles& font : kFonts) {
    std::vector<uint8_t> bits;
    int stand_ins = 0;
    std::string error;
    if (!ArrangeByCp437(font, argv[2], &bits, &stand_ins, &error)) {
      std::fprintf(stderr, "font_tool: %s\n", error.c_str());
      return 1;
    }
    // Codes the fonts have no glyph for take a like-looking one (or '?'):
    // noted in the source, not on the build's output.
    source += "\n// 8x" + std::to_string(font.height) + ": " + std::to_string(stand_ins) +
              " of 255 codes drawn by a stand-in glyph\n";
    source += "const std::array<uint8_t, 256 * " + std::to_string(font.height) + "> " + font.table +
              " = {{";
    for (std::size_t i = 0; i < bits.size(); ++i) {
      source += (i % 16 == 0 ? "\n    " : " ") + std::to_string(bits[i]) + ",";
    }
    source += "\n}};\n";
  }
  source += "\n}  // namespace pc\n";
  std::ofstream out(argv[1]);
  out << source;
  if (!out.flush()) {
    std::fprintf(stderr, "font_tool: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
