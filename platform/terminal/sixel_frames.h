// The picture on a sixel terminal from frame to frame: a sixel image drawn
// at the cursor covers just the cells under it, so once the whole picture
// is there a frame sends only the rectangles of cells that changed, and the
// whole picture again only when most of it changed or what the terminal
// shows is not known. Each colour keeps its register from frame to frame:
// on a terminal whose images share their registers (as a VT340's do) the
// rectangles drawn before keep their colours.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/indexed_picture.h"
#include "platform/terminal/picture_layout.h"

namespace pc {

class SixelFrames {
 public:
  // The bytes that show `picture` (at the adapter's own resolution) at
  // `place`. cell_width x cell_height: the terminal's cells, 0x0 where it
  // did not say: rectangles of cells are then not known to be where they
  // would be drawn, and every frame is the whole picture.
  std::string Draw(const IndexedPicture& picture, const PixelPlacement& place, int cell_width,
                   int cell_height);
  // What the terminal shows is no longer known.
  void Invalidate() { shown_.reset(); }

 private:
  // The picture's colours as registers, kept from the frames before where
  // they fit; false when the registers start again.
  bool MapToRegisters(const IndexedPicture& picture, IndexedPicture* mapped);

  std::vector<Rgb> registers_;
  std::optional<IndexedPicture> shown_;  // the canvas the terminal shows, black frame and all
  PixelPlacement shown_place_{};
};

}  // namespace pc
