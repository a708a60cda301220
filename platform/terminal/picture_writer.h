// The CGA graphics modes on a terminal, through libchafa: kitty or sixel
// pixels where the terminal has them, Unicode mosaics otherwise. The 4:3
// picture stays inside the 80x25 area and off its last row.
#pragma once

#include <memory>
#include <string>

#include "platform/screen_render.h"
#include "platform/settings.h"

namespace pc {

class PictureWriter {
 public:
  // utf8: mosaics may use Unicode block characters; otherwise ASCII only.
  PictureWriter(GraphicsMode mode, bool truecolor, bool colors256, bool utf8);
  ~PictureWriter();
  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  // The bytes that draw the picture with the 80x25 area's top-left corner
  // at (origin_x, origin_y), 0-based.
  std::string Draw(const RgbImage& image, int origin_x, int origin_y);

 private:
  struct Chafa;
  std::unique_ptr<Chafa> chafa_;
};

// 64x24 cells keep 4:3 with cells twice as high as wide.
inline constexpr int kPictureColumns = 64;
inline constexpr int kPictureRows = 24;

}  // namespace pc
