// The CGA graphics modes on a terminal, in the best way the terminal has:
// sixel or kitty images at the largest 4:3 size that fits the 80x25 area,
// or Unicode mosaics over the whole terminal. A frame that shows the same
// picture as the last costs nothing; a sixel frame sends what changed, a
// kitty frame the picture at its own size for the terminal to scale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/terminal/cell_writer.h"
#include "platform/terminal/indexed_picture.h"
#include "platform/terminal/picture_layout.h"
#include "platform/terminal/sixel_frames.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/video/screen_render.h"

namespace pc {

class MosaicWriter;

class PictureWriter {
 public:
  PictureWriter(const TerminalCapabilities& caps, const WriterOptions& colors);
  ~PictureWriter();
  PictureWriter(const PictureWriter&) = delete;
  PictureWriter& operator=(const PictureWriter&) = delete;

  // The bytes that show `image` (at the adapter's own resolution) on a
  // terminal of columns x rows; empty when the terminal already shows it.
  std::string Draw(const RgbImage& image, int columns, int rows);
  // The bytes that take the picture away before text is drawn again; what
  // the terminal shows is forgotten.
  std::string Clear();
  // What the terminal shows is no longer known (it was cleared, resized).
  void Invalidate();
  PictureKind kind() const { return caps_.pictures; }

 private:
  TerminalCapabilities caps_;
  WriterOptions colors_;
  std::unique_ptr<MosaicWriter> mosaic_;
  SixelFrames sixel_;
  IndexedPicture shown_;  // the last picture sent as pixels
  PixelPlacement shown_place_{};
  bool have_shown_ = false;
  uint32_t kitty_id_ = 0;  // the image now on the terminal, 0: none
};

// SGR with the monitor's black as background, then the whole terminal
// erased to it: the area around the emulated screen is black.
std::string ClearToBlack(const WriterOptions& colors);

// Kitty image ids of ours: two, taking turns, so a new frame is placed
// before the old one is deleted.
inline constexpr uint32_t kKittyImageIdBase = 0x4C4D0000;

}  // namespace pc
