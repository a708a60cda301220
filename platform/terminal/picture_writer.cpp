/*
 * Turns a frame into terminal bytes by one of three routes fixed at construction: mosaics, sixel
 * or kitty. Mosaic frames go straight to their own writer, while the other two share a
 * palette-indexed copy of the last frame and its placement, which lets Draw return nothing for a
 * repeat. Invalidate must follow any outside change to the screen, or Draw may skip a needed
 * frame.
 */
#include "platform/terminal/picture_writer.h"

#include "platform/terminal/kitty_encoder.h"
#include "platform/terminal/mosaic_writer.h"

namespace pc {

std::string ClearToBlack(const WriterOptions& colors) {
  return "\x1b[0;" + ColorParameters(0, true, colors) + "m\x1b[2J";
}

PictureWriter::PictureWriter(const TerminalCapabilities& caps, const WriterOptions& colors)
    : caps_(caps), colors_(colors) {
  if (caps_.pictures == PictureKind::kMosaic) mosaic_ = std::make_unique<MosaicWriter>(colors_);
}

// Defined here because the unique_ptr needs MosaicWriter complete to destroy it, and the header
// only declares it.
PictureWriter::~PictureWriter() = default;

std::string PictureWriter::Draw(const RgbImage& image, int columns, int rows) {
  const TerminalGeometry terminal{columns, rows, caps_.cell_width, caps_.cell_height};
  if (mosaic_) return mosaic_->Draw(image, PlaceMosaic(terminal));

  const bool sixel = caps_.pictures == PictureKind::kSixel;
  // A sixel image reaching the last row scrolls the terminal; kitty's
  // placements leave the cursor where it is.
  const PixelPlacement place = PlacePixels(terminal, sixel, sixel ? caps_.sixel_max_width : 0,
                                           sixel ? caps_.sixel_max_height : 0);
  IndexedPicture picture = IndexColors(image);
  if (have_shown_ && place == shown_place_ && picture == shown_) return "";
  std::string out;
  if (sixel) {
    out = sixel_.Draw(picture, place, caps_.cell_width, caps_.cell_height);
  } else {
    const uint32_t previous = kitty_id_;
    // From 0 the ids run base+1, base+2, base+1, so the new id always differs from the one deleted
    // below.
    kitty_id_ = kKittyImageIdBase + (previous == kKittyImageIdBase + 1 ? 2 : 1);
    // The picture at its own size, scaled by the terminal: a few kilobytes
    // a frame at any size of cell.
    const CellPlacement cells = PlaceInCells(terminal);
    out = CursorToCell(cells.column, cells.row);
    out += KittyTransmitAndPlace(EncodePng(picture), kitty_id_, cells.offset_x, cells.offset_y,
                                 cells.columns, cells.rows);
    if (previous != 0) out += KittyDelete(previous);
  }
  shown_ = std::move(picture);
  shown_place_ = place;
  have_shown_ = true;
  return out;
}

// Only a kitty image yields bytes here; for sixel and mosaics the result is empty.
std::string PictureWriter::Clear() {
  std::string out;
  if (kitty_id_ != 0) out += KittyDelete(kitty_id_);
  kitty_id_ = 0;
  Invalidate();
  return out;
}

// kitty_id_ is kept, so the next Draw still deletes the old image.
void PictureWriter::Invalidate() {
  have_shown_ = false;
  sixel_.Invalidate();
  if (mosaic_) mosaic_->Invalidate();
}

}  // namespace pc
