// The words of a picture: runs of the built-in fonts' glyphs (8x8 and 8x16,
// drawn one picture pixel to a font pixel) that stand in a picture of
// colour numbers, so a display too coarse for the pixels can write them as
// characters. A glyph counts only when its whole cell is exact: every pixel
// of its shape in the word's colour and no other pixel of the cell in it.
// A word is at least three such glyphs side by side on one baseline, 8
// pixels apart (a blank cell between two is a space), and at least two of
// them letters or digits: a star, a dither, a heart or a letter half drawn
// is no word. A run of two (a list's "1.") counts only beside a word on its
// baseline. A star of the word's colour behind one of its glyphs or spaces
// does not break it. The printable ASCII glyphs are known but '*' and '_',
// the two whose ink reaches a cell's last column (the search looks where
// that column is blank). A copy of the word one or two pixels off in another colour,
// where the word does not cover it, is its drop shadow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/pixel_damage.h"

namespace pc {

struct PictureWord {
  int x = 0;  // the first glyph's top-left pixel
  int y = 0;
  int height = 8;  // the font's: 8 or 16 rows
  uint8_t color = 0;
  uint8_t background = 0;  // the commonest other colour around the glyphs
  std::string text;        // ASCII, one character a glyph
  int shadow_dx = 0;       // where the shadow lies, 0, 0: none
  int shadow_dy = 0;
  uint8_t shadow_color = 0;
  int width() const { return static_cast<int>(text.size()) * 8; }
  // The pixels the word and its shadow take.
  Box Bounds() const;
  bool operator==(const PictureWord&) const = default;
};

// A picture as colour numbers (CGA's, 0 to 15: others are never a word's),
// one byte a pixel, row by row.
struct ColorPicture {
  int width = 0;
  int height = 0;
  const uint8_t* pixels = nullptr;
  uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Every word in the picture, in order of their first glyphs (top to bottom,
// left to right).
std::vector<PictureWord> FindWords(const ColorPicture& picture);

// Finds the words of a picture that changes from frame to frame, looking
// again only near what changed.
class WordFinder {
 public:
  // The picture differs from the last one only in `changed`; a picture of
  // another size is looked at whole.
  void Update(const ColorPicture& picture, const std::vector<Box>& changed);
  const std::vector<PictureWord>& words() const { return words_; }
  void Clear() { *this = WordFinder{}; }

 private:
  std::vector<PictureWord> words_;
  int width_ = 0;
  int height_ = 0;
};

// The word's glyph pixels and its shadow's painted in its background, so
// what is drawn around the characters does not draw them again.
void EraseWord(const PictureWord& word, int width, int height, uint8_t* pixels);

}  // namespace pc
