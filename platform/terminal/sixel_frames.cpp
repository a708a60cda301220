#include "platform/terminal/sixel_frames.h"

#include <algorithm>
#include <array>

#include "platform/terminal/cell_damage.h"
#include "platform/terminal/sixel_encoder.h"

namespace pc {
namespace {

// Every sixel terminal has this many registers (a VT340 has no more), and
// the CGA no more colours.
constexpr std::size_t kRegisters = 16;

}  // namespace

bool SixelFrames::MapToRegisters(const IndexedPicture& picture, IndexedPicture* mapped) {
  std::array<uint8_t, 256> to_register{};
  for (std::size_t i = 0; i < picture.palette.size(); ++i) {
    auto found = std::find(registers_.begin(), registers_.end(), picture.palette[i]);
    if (found == registers_.end() && registers_.size() >= kRegisters) {
      // No register left: the picture's own colours from the first, and the
      // whole picture sent in them.
      registers_ = picture.palette;
      *mapped = picture;
      return false;
    }
    if (found == registers_.end()) {
      registers_.push_back(picture.palette[i]);
      found = registers_.end() - 1;
    }
    to_register[i] = static_cast<uint8_t>(found - registers_.begin());
  }
  mapped->width = picture.width;
  mapped->height = picture.height;
  mapped->palette = registers_;
  mapped->pixels.resize(picture.pixels.size());
  std::transform(picture.pixels.begin(), picture.pixels.end(), mapped->pixels.begin(),
                 [&](uint8_t p) { return to_register[p]; });
  return true;
}

std::string SixelFrames::Draw(const IndexedPicture& picture, const PixelPlacement& place,
                              int cell_width, int cell_height) {
  IndexedPicture mapped;
  const bool registers_kept = MapToRegisters(picture, &mapped);
  // The offset into the first cell is drawn as black.
  IndexedPicture canvas =
      ScalePicture(mapped, place.width, place.height, place.offset_x, place.offset_y);
  const bool cells_known = cell_width > 0 && cell_height > 0;
  std::vector<CellBox> boxes;
  bool whole = !cells_known || !registers_kept || !shown_ || place != shown_place_ ||
               shown_->width != canvas.width || shown_->height != canvas.height;
  if (!whole) {
    boxes = ChangedCells(canvas, *shown_, cell_width, cell_height);
    int changed = 0;
    for (const CellBox& box : boxes) changed += box.columns * box.rows;
    // Most of the picture changed: one image costs less than many.
    whole = 2 * changed > CellsAcross(canvas, cell_width) * CellsDown(canvas, cell_height);
  }
  std::string out;
  if (whole) {
    out = CursorToCell(place.column, place.row) + EncodeSixel(canvas);
  } else {
    for (const CellBox& box : boxes) {
      out += CursorToCell(place.column + box.column, place.row + box.row);
      out += EncodeSixel(CropToCells(canvas, box, cell_width, cell_height));
    }
  }
  shown_ = std::move(canvas);
  shown_place_ = place;
  return out;
}

}  // namespace pc
