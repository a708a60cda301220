#include "platform/terminal/picture_words.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <tuple>
#include <unordered_map>

#include "platform/pc/vga_font.h"

namespace pc {
namespace {

constexpr int kGlyphWidth = 8;
constexpr int kTallest = 16;
constexpr int kLeastGlyphs = 3;
constexpr int kLeastLettersOrDigits = 2;
// A shorter run (a list's "1.") counts only beside a word on its line, at
// most this far from it.
constexpr int kLabelGap = 2 * kGlyphWidth;
// How far a drop shadow may lie from its word.
constexpr int kShadowReach = 2;
constexpr std::array<std::array<int, 2>, 8> kShadowOffsets{
    {{1, 1}, {2, 2}, {-1, -1}, {-2, -2}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
// A shadow shows at least this share of its word's pixels (one in four)
// beside the word.
constexpr int kShadowShare = 4;

// A glyph's cell as bits: rows 0-7 in `top`, rows 8-15 in `bottom` (an 8x8
// glyph has only `top`), row 0 in the highest byte, the leftmost pixel in
// each byte's bit 0 (as the picture's bit planes hold them).
struct CellBits {
  uint64_t top = 0;
  uint64_t bottom = 0;
  bool operator==(const CellBits&) const = default;
};

struct CellBitsHash {
  std::size_t operator()(const CellBits& b) const {
    return static_cast<std::size_t>((b.top * 0x9E3779B97F4A7C15ull) ^
                                    (b.bottom * 0xC2B2AE3D27D4EB4Full));
  }
};

// Exactly one bit set in the two words.
bool OneBit(uint64_t a, uint64_t b) {
  const uint64_t v = a != 0 ? a : b;
  return v != 0 && (v & (v - 1)) == 0 && (a == 0 || b == 0);
}

// One font's printable ASCII glyphs by their bits, with a coarse filter in
// front: nearly every cell of a picture is no glyph, and the filter says so
// at the cost of a multiply.
class GlyphTable {
 public:
  explicit GlyphTable(const VgaFont& font) : font_(font) {
    std::unordered_map<CellBits, int, CellBitsHash> seen;
    for (int c = 0x21; c < 0x7F; ++c) {
      const CellBits bits = BitsOf(static_cast<char>(c));
      // The search looks only where a cell's last column is blank, as it
      // is in all but '*' and '_': those two are left to the mosaics.
      constexpr uint64_t kLastColumn = 0x8080808080808080ull;
      if (bits == CellBits{} || ((bits.top | bits.bottom) & kLastColumn) != 0) continue;
      ++seen[bits];
      of_.emplace(bits, static_cast<char>(c));
    }
    // Two characters of one shape: neither can be told.
    for (const auto& [bits, count] : seen) {
      if (count > 1) of_.erase(bits);
    }
    for (const auto& [bits, c] : of_) {
      filter_.set(Slot(bits));
      for (int r = 0; r < font_.height(); ++r) {
        const uint64_t half = r < 8 ? bits.top : bits.bottom;
        const int shift =
            8 * ((r < 8 ? std::min(font_.height(), 8) : font_.height() - 8) - 1 - r % 8);
        rows_[static_cast<std::size_t>(r)].set(half >> shift & 0xFF);
      }
    }
  }

  // Whether some glyph has this row r.
  bool RowFits(int r, unsigned row) const { return rows_[static_cast<std::size_t>(r)].test(row); }

  int height() const { return font_.height(); }
  const VgaFont& font() const { return font_; }

  CellBits BitsOf(char c) const {
    const uint8_t* rows = font_.Glyph(static_cast<uint8_t>(c));
    CellBits bits;
    for (int r = 0; r < font_.height(); ++r) {
      uint64_t& half = r < 8 ? bits.top : bits.bottom;
      unsigned row = 0;
      for (int col = 0; col < kGlyphWidth; ++col) row |= (rows[r] >> (7 - col) & 1u) << col;
      half = half << 8 | row;
    }
    return bits;
  }

  // The character of exactly these bits, 0 for none.
  char Find(const CellBits& bits) const {
    if (!filter_.test(Slot(bits))) return 0;
    const auto found = of_.find(bits);
    return found == of_.end() ? 0 : found->second;
  }

  // The character of these bits but one, 0 for none or for two that fit
  // as well.
  char FindAllButOne(const CellBits& bits) const {
    char found = 0;
    for (const auto& [glyph, c] : of_) {
      if ((bits.top & glyph.top) != glyph.top || (bits.bottom & glyph.bottom) != glyph.bottom) {
        continue;
      }
      const uint64_t top = bits.top & ~glyph.top, bottom = bits.bottom & ~glyph.bottom;
      if (!OneBit(top, bottom)) continue;
      if (found != 0) return 0;
      found = c;
    }
    return found;
  }

 private:
  static std::size_t Slot(const CellBits& bits) { return CellBitsHash{}(bits) >> 52; }

  const VgaFont& font_;
  std::unordered_map<CellBits, char, CellBitsHash> of_;
  std::bitset<4096> filter_;
  std::array<std::bitset<256>, kTallest> rows_;
};

const GlyphTable& Small() {
  static const GlyphTable table(VgaFont::Vga8());
  return table;
}

const GlyphTable& Large() {
  static const GlyphTable table(VgaFont::Vga16());
  return table;
}

const GlyphTable& TableFor(int height) {
  return height == kTallest ? Large() : Small();
}

struct Hit {
  int x = 0;
  int y = 0;
  int height = 8;
  uint8_t color = 0;
  char c = 0;
};

constexpr int kColors = 16;  // colour numbers at or above are not looked at

// Bits from..from+63 of a row of bit planes (pixel x in bit x % 64 of word
// x / 64, with a zero word past the end).
uint64_t BitsFrom(const uint64_t* row, int from) {
  const int word = from / 64, shift = from % 64;
  return shift == 0 ? row[word] : row[word] >> shift | row[word + 1] << (64 - shift);
}

// Every exact glyph whose top row is in top_from..top_to, found on bit
// planes: a glyph's cell has ink in its first seven columns and none in
// its last, which 64 cells at a time are checked for before a cell is
// looked up.
void FindGlyphs(const ColorPicture& picture, int top_from, int top_to, std::vector<Hit>& hits) {
  const int w = picture.width;
  if (w < kGlyphWidth) return;
  const int first_row = top_from;
  const int last_row = std::min(picture.height - 1, top_to + kTallest - 1);
  const int rows = last_row - first_row + 1;
  const int words = (w + 63) / 64 + 1;
  // The planes of the colours present, by their place in `colors`: 64
  // pixels at a time gathered per colour (one more for colours not looked
  // at), then stored.
  std::array<int, kColors> plane_of;
  plane_of.fill(-1);
  std::vector<uint8_t> colors;
  std::vector<uint64_t> planes;
  const auto plane_size = static_cast<std::size_t>(rows * words);
  for (int y = first_row; y <= last_row; ++y) {
    const uint8_t* row = &picture.pixels[static_cast<std::size_t>(y * w)];
    const auto row_at = static_cast<std::size_t>((y - first_row) * words);
    for (int left = 0; left < w; left += 64) {
      std::array<uint64_t, kColors + 1> gathered{};
      const int end = std::min(w, left + 64);
      uint64_t bit = 1;
      for (int x = left; x < end; ++x, bit <<= 1) {
        gathered[std::min<std::size_t>(row[x], kColors)] |= bit;
      }
      for (int c = 0; c < kColors; ++c) {
        if (gathered[static_cast<std::size_t>(c)] == 0) continue;
        if (plane_of[static_cast<std::size_t>(c)] < 0) {
          plane_of[static_cast<std::size_t>(c)] = static_cast<int>(colors.size());
          colors.push_back(static_cast<uint8_t>(c));
          planes.resize(colors.size() * plane_size, 0);
        }
        planes[static_cast<std::size_t>(plane_of[static_cast<std::size_t>(c)]) * plane_size +
               row_at + static_cast<std::size_t>(left / 64)] =
            gathered[static_cast<std::size_t>(c)];
      }
    }
  }
  const GlyphTable& small = Small();
  const GlyphTable& large = Large();
  const int last_x = w - kGlyphWidth;
  std::vector<uint64_t> any8(static_cast<std::size_t>(words)),
      any16(static_cast<std::size_t>(words));
  // Per 64 cells, with a zero word before and after.
  std::vector<uint64_t> cells8(static_cast<std::size_t>(words + 2)),
      cells16(static_cast<std::size_t>(words + 2));
  for (std::size_t p = 0; p < colors.size(); ++p) {
    const uint64_t* plane = &planes[p * static_cast<std::size_t>(rows * words)];
    const auto row_of = [&](int y) {
      return plane + static_cast<std::ptrdiff_t>((y - first_row) * words);
    };
    for (int y = top_from; y <= top_to && y + 8 <= picture.height; ++y) {
      const bool tall = y + kTallest <= picture.height;
      // Where the colour is in the eight (and sixteen) rows from y.
      std::fill(any8.begin(), any8.end(), 0);
      std::fill(any16.begin(), any16.end(), 0);
      for (int r = 0; r < kTallest && y + r <= last_row; ++r) {
        const uint64_t* row = row_of(y + r);
        for (int k = 0; k < words; ++k) {
          if (r < 8) any8[static_cast<std::size_t>(k)] |= row[k];
          any16[static_cast<std::size_t>(k)] |= row[k];
        }
      }
      // Cells that may hold a glyph: ink in their first seven columns, none
      // in their last; kept only beside another such cell one or two cells
      // away on the row, as the glyphs of a word stand.
      const auto mark = [&](const std::vector<uint64_t>& any, std::vector<uint64_t>& cells) {
        for (int k = 0; k < words; ++k) {
          const int left = k * 64;
          uint64_t ink = 0;
          if (left <= last_x) {
            for (int col = 0; col < kGlyphWidth - 1; ++col) ink |= BitsFrom(any.data(), left + col);
            ink &= ~BitsFrom(any.data(), left + kGlyphWidth - 1);
            if (last_x - left < 63) ink &= (uint64_t{2} << (last_x - left)) - 1;
          }
          cells[static_cast<std::size_t>(k + 1)] = ink;
        }
      };
      const auto paired = [](const std::vector<uint64_t>& cells, int k) {
        const int at = (k + 1) * 64;
        const uint64_t* c = cells.data();
        return c[k + 1] & (BitsFrom(c, at - 2 * kGlyphWidth) | BitsFrom(c, at - kGlyphWidth) |
                           BitsFrom(c, at + kGlyphWidth) | BitsFrom(c, at + 2 * kGlyphWidth));
      };
      // The cell's rows, each checked against the font's as it is read.
      const auto read = [&](const GlyphTable& table, int x, CellBits* bits) {
        for (int r = 0; r < table.height(); ++r) {
          const auto row = static_cast<unsigned>(BitsFrom(row_of(y + r), x) & 0xFF);
          if (!table.RowFits(r, row)) return false;
          uint64_t& half = r < 8 ? bits->top : bits->bottom;
          half = half << 8 | row;
        }
        return true;
      };
      mark(any8, cells8);
      if (tall) mark(any16, cells16);
      for (int k = 0; k < words; ++k) {
        for (uint64_t at = paired(cells8, k); at != 0; at &= at - 1) {
          const int x = k * 64 + __builtin_ctzll(at);
          CellBits bits;
          if (!read(small, x, &bits)) continue;
          if (const char c = small.Find(bits)) hits.push_back({x, y, 8, colors[p], c});
        }
        if (!tall) continue;
        for (uint64_t at = paired(cells16, k); at != 0; at &= at - 1) {
          const int x = k * 64 + __builtin_ctzll(at);
          CellBits bits;
          if (!read(large, x, &bits)) continue;
          if (const char c = large.Find(bits)) hits.push_back({x, y, kTallest, colors[p], c});
        }
      }
    }
  }
}

// The glyph cell at (x, y) as bits of the colour; false where it leaves the picture.
bool CellAt(const ColorPicture& picture, int x, int y, int height, uint8_t color, CellBits* bits) {
  if (x < 0 || y < 0 || x + kGlyphWidth > picture.width || y + height > picture.height)
    return false;
  *bits = {};
  for (int r = 0; r < height; ++r) {
    uint64_t& half = r < 8 ? bits->top : bits->bottom;
    unsigned row = 0;
    for (int i = 0; i < kGlyphWidth; ++i) row |= unsigned{picture.At(x + i, y + r) == color} << i;
    half = half << 8 | row;
  }
  return true;
}

// Between the exact glyphs of a word, a star of the word's colour may lie
// behind a letter or a space: the glyph there with one pixel too many.
char GlyphNear(const ColorPicture& picture, int x, int y, int height, uint8_t color) {
  CellBits bits;
  if (!CellAt(picture, x, y, height, color, &bits)) return 0;
  const GlyphTable& table = TableFor(height);
  const char exact = table.Find(bits);
  return exact != 0 ? exact : table.FindAllButOne(bits);
}

bool SpaceNear(const ColorPicture& picture, int x, int y, int height, uint8_t color) {
  CellBits bits;
  return CellAt(picture, x, y, height, color, &bits) &&
         ((bits.top | bits.bottom) == 0 || OneBit(bits.top, bits.bottom));
}

// Calls f(x, y) for each pixel of the word's glyphs.
template <typename F>
void ForEachGlyphPixel(const PictureWord& word, F&& f) {
  const GlyphTable& table = TableFor(word.height);
  for (std::size_t i = 0; i < word.text.size(); ++i) {
    if (word.text[i] == ' ') continue;
    const uint8_t* rows = table.font().Glyph(static_cast<uint8_t>(word.text[i]));
    const int left = word.x + static_cast<int>(i) * kGlyphWidth;
    for (int r = 0; r < word.height; ++r) {
      for (int col = 0; col < kGlyphWidth; ++col) {
        if (rows[r] & (0x80 >> col)) f(left + col, word.y + r);
      }
    }
  }
}

// The pixels around a word, marked: 1 its glyphs, 2 its shadow.
class WordMask {
 public:
  explicit WordMask(const PictureWord& word)
      : left_(word.x - kShadowReach),
        top_(word.y - kShadowReach),
        width_(word.width() + 2 * kShadowReach),
        height_(word.height + 2 * kShadowReach),
        marks_(static_cast<std::size_t>(width_ * height_), 0) {}
  uint8_t& At(int x, int y) {
    return marks_[static_cast<std::size_t>((y - top_) * width_ + (x - left_))];
  }
  bool Inside(int x, int y) const {
    return x >= left_ && y >= top_ && x < left_ + width_ && y < top_ + height_;
  }
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int left_, top_, width_, height_;
  std::vector<uint8_t> marks_;
};

// The commonest colour around the word that is neither glyph nor shadow.
uint8_t Background(const ColorPicture& picture, WordMask& mask, uint8_t word_color) {
  std::array<int, 256> counts{};
  for (int y = mask.top(); y < mask.top() + mask.height(); ++y) {
    for (int x = mask.left(); x < mask.left() + mask.width(); ++x) {
      if (x < 0 || y < 0 || x >= picture.width || y >= picture.height || mask.At(x, y) != 0) {
        continue;
      }
      ++counts[picture.At(x, y)];
    }
  }
  counts[word_color] = -1;  // the word's own colour never shows between its pixels
  return static_cast<uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

// Fills in the word's shadow (if a copy of it lies one or two pixels off in
// one colour) and its background.
void LookAround(const ColorPicture& picture, PictureWord& word) {
  WordMask glyphs(word);
  std::vector<std::array<int, 2>> pixels;
  ForEachGlyphPixel(word, [&](int x, int y) {
    glyphs.At(x, y) = 1;
    pixels.push_back({x, y});
  });
  const auto inside = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < picture.width && y < picture.height;
  };
  for (const auto& [dx, dy] : kShadowOffsets) {
    int shadow = -1, shown = 0;
    bool whole = true;
    for (const auto& [x, y] : pixels) {
      const int sx = x + dx, sy = y + dy;
      if (!inside(sx, sy) || glyphs.At(sx, sy) == 1) continue;
      const uint8_t c = picture.At(sx, sy);
      if (c == word.color || (shadow >= 0 && c != shadow)) {
        whole = false;
        break;
      }
      shadow = c;
      ++shown;
    }
    if (!whole || shadow < 0 || shown * kShadowShare < static_cast<int>(pixels.size())) continue;
    WordMask mask = glyphs;
    for (const auto& [x, y] : pixels) {
      const int sx = x + dx, sy = y + dy;
      if (inside(sx, sy) && mask.At(sx, sy) == 0) mask.At(sx, sy) = 2;
    }
    // A "shadow" in the background's own colour is just the background.
    const uint8_t background = Background(picture, mask, word.color);
    if (background == shadow) continue;
    word.background = background;
    word.shadow_dx = dx;
    word.shadow_dy = dy;
    word.shadow_color = static_cast<uint8_t>(shadow);
    return;
  }
  word.background = Background(picture, glyphs, word.color);
}

// Enough glyphs, enough of them letters or digits, to be a word by itself.
bool StandsAlone(const PictureWord& word) {
  int glyphs = 0, letters = 0;
  for (const char c : word.text) {
    glyphs += c != ' ';
    letters += std::isalnum(static_cast<unsigned char>(c)) != 0;
  }
  return glyphs >= kLeastGlyphs && letters >= kLeastLettersOrDigits;
}

bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The runs of glyphs that make words.
std::vector<PictureWord> Runs(const ColorPicture& picture, std::vector<Hit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    return std::tie(a.height, a.color, a.y, a.x) < std::tie(b.height, b.color, b.y, b.x);
  });
  const auto same_line = [](const Hit& a, const Hit& b) {
    return a.height == b.height && a.color == b.color && a.y == b.y;
  };
  std::vector<PictureWord> words;
  for (std::size_t begin = 0, end = 0; begin < hits.size(); begin = end) {
    end = begin;
    while (end < hits.size() && same_line(hits[begin], hits[end])) ++end;
    const Hit& line = hits[begin];
    // The hit at x on this line, if there is one.
    const auto at = [&](int x) -> const Hit* {
      const auto found = std::lower_bound(hits.begin() + static_cast<std::ptrdiff_t>(begin),
                                          hits.begin() + static_cast<std::ptrdiff_t>(end), x,
                                          [](const Hit& h, int value) { return h.x < value; });
      return found != hits.begin() + static_cast<std::ptrdiff_t>(end) && found->x == x ? &*found
                                                                                       : nullptr;
    };
    const auto glyph = [&](int x) {
      const Hit* hit = at(x);
      return hit != nullptr ? hit->c : GlyphNear(picture, x, line.y, line.height, line.color);
    };
    const auto space = [&](int x) {
      return SpaceNear(picture, x, line.y, line.height, line.color);
    };
    for (std::size_t i = begin; i < end; ++i) {
      int x = hits[i].x;
      // A run is followed from its first exact glyph; near ones on either
      // side join it.
      if (at(x - kGlyphWidth) || (at(x - 2 * kGlyphWidth) && space(x - kGlyphWidth))) continue;
      std::string text(1, hits[i].c);
      for (;;) {
        if (const char c = glyph(x - kGlyphWidth)) {
          text.insert(text.begin(), c);
          x -= kGlyphWidth;
        } else if (space(x - kGlyphWidth) && glyph(x - 2 * kGlyphWidth) != 0) {
          text.insert(0, std::string{glyph(x - 2 * kGlyphWidth), ' '});
          x -= 2 * kGlyphWidth;
        } else {
          break;
        }
      }
      for (int next = hits[i].x + kGlyphWidth;; next += kGlyphWidth) {
        if (const char c = glyph(next)) {
          text += c;
        } else if (space(next) && glyph(next + kGlyphWidth) != 0) {
          text += ' ';
        } else {
          break;
        }
      }
      PictureWord word;
      word.x = x;
      word.y = line.y;
      word.height = line.height;
      word.color = line.color;
      word.text = std::move(text);
      int exact = 0;
      for (std::size_t k = 0; k < word.text.size(); ++k) {
        exact += word.text[k] != ' ' && at(x + static_cast<int>(k) * kGlyphWidth) != nullptr;
      }
      // Every glyph of a short run is exact; a long one stands on its own
      // exact glyphs.
      if (StandsAlone(word) ? exact >= kLeastGlyphs
                            : exact == static_cast<int>(word.text.size()) && exact >= 2) {
        words.push_back(word);
      }
    }
  }
  for (PictureWord& word : words) LookAround(picture, word);
  return words;
}

// Where two words would share pixels, the one of more glyph pixels stays;
// a short run stays only beside a word that stands alone on its line.
std::vector<PictureWord> Settle(std::vector<PictureWord> words) {
  std::stable_sort(words.begin(), words.end(), [](const PictureWord& a, const PictureWord& b) {
    return std::make_tuple(StandsAlone(a), a.width() * a.height) >
           std::make_tuple(StandsAlone(b), b.width() * b.height);
  });
  std::vector<PictureWord> kept;
  for (PictureWord& word : words) {
    const Box bounds = word.Bounds();
    if (std::any_of(kept.begin(), kept.end(),
                    [&](const PictureWord& k) { return Overlap(k.Bounds(), bounds); })) {
      continue;
    }
    const bool beside_a_word = std::any_of(kept.begin(), kept.end(), [&](const PictureWord& k) {
      return StandsAlone(k) && k.y == word.y && k.height == word.height &&
             std::max(k.x - (word.x + word.width()), word.x - (k.x + k.width())) <= kLabelGap;
    });
    if (StandsAlone(word) || beside_a_word) kept.push_back(std::move(word));
  }
  std::sort(kept.begin(), kept.end(), [](const PictureWord& a, const PictureWord& b) {
    return std::tie(a.y, a.x) < std::tie(b.y, b.x);
  });
  return kept;
}

}  // namespace

Box PictureWord::Bounds() const {
  const int left = std::min(x, x + shadow_dx), top = std::min(y, y + shadow_dy);
  const int right = std::max(x, x + shadow_dx) + width();
  const int bottom = std::max(y, y + shadow_dy) + height;
  return {left, top, right - left, bottom - top};
}

std::vector<PictureWord> FindWords(const ColorPicture& picture) {
  std::vector<Hit> hits;
  if (picture.height >= 8) FindGlyphs(picture, 0, picture.height - 8, hits);
  return Settle(Runs(picture, hits));
}

void WordFinder::Update(const ColorPicture& picture, const std::vector<Box>& changed) {
  if (picture.width != width_ || picture.height != height_) {
    width_ = picture.width;
    height_ = picture.height;
    words_ = FindWords(picture);
    return;
  }
  if (changed.empty() || picture.height < 8) return;
  // The rows a changed pixel may be the top of a glyph or its shadow's
  // from, merged.
  std::vector<std::array<int, 2>> spans;
  spans.reserve(changed.size());
  for (const Box& box : changed) {
    spans.push_back({std::max(0, box.y - kTallest + 1 - kShadowReach),
                     std::min(picture.height - 8, box.y + box.height - 1 + kShadowReach)});
  }
  std::sort(spans.begin(), spans.end());
  std::vector<std::array<int, 2>> merged;
  for (const auto& span : spans) {
    if (span[0] > span[1]) continue;
    if (!merged.empty() && span[0] <= merged.back()[1] + 1) {
      merged.back()[1] = std::max(merged.back()[1], span[1]);
    } else {
      merged.push_back(span);
    }
  }
  const auto looked_at = [&](int y) {
    return std::any_of(merged.begin(), merged.end(),
                       [&](const auto& span) { return y >= span[0] && y <= span[1]; });
  };
  std::vector<PictureWord> words;
  for (const PictureWord& word : words_) {
    if (!looked_at(word.y)) words.push_back(word);
  }
  std::vector<Hit> hits;
  for (const auto& span : merged) FindGlyphs(picture, span[0], span[1], hits);
  for (PictureWord& word : Runs(picture, hits)) words.push_back(std::move(word));
  words_ = Settle(std::move(words));
}

void EraseWord(const PictureWord& word, int width, int height, uint8_t* pixels) {
  const auto at = [&](int x, int y) -> uint8_t* {
    return x < 0 || y < 0 || x >= width || y >= height
               ? nullptr
               : &pixels[static_cast<std::size_t>(y * width + x)];
  };
  ForEachGlyphPixel(word, [&](int x, int y) {
    if (uint8_t* p = at(x, y)) *p = word.background;
  });
  if (word.shadow_dx == 0 && word.shadow_dy == 0) return;
  ForEachGlyphPixel(word, [&](int x, int y) {
    uint8_t* p = at(x + word.shadow_dx, y + word.shadow_dy);
    if (p != nullptr && *p == word.shadow_color) *p = word.background;
  });
}

}  // namespace pc
