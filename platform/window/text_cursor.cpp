/*
 * Turns the adapter's cursor shape and position into a filled block in the picture, after one
 * visibility test that the drawing relies on for its indexes.
 */
#include "platform/window/text_cursor.h"

#include <algorithm>

namespace pc {
namespace {

constexpr int kCellRows = 16;
constexpr uint8_t kLineMask = 0x1F;

}  // namespace

std::optional<CursorLines> CursorRows(uint8_t start_line, uint8_t end_line) {
  if (CursorLookOf(start_line, end_line) == CursorLook::kHidden) return std::nullopt;
  const int start = start_line & kLineMask, end = end_line & kLineMask;
  if (end < 8) return CursorLines{start * 2, end * 2 + 1};
  // Clamping keeps the rows inside the cell: 13 to 31 becomes 13 to 15.
  return CursorLines{std::min(start, kCellRows - 1), std::min(end, kCellRows - 1)};
}

bool CursorShown(const AdapterState& state) {
  return state.known && state.text && state.cursor_column < state.columns &&
         state.cursor_row < kTextRows && CursorRows(state.cursor_start, state.cursor_end);
}

std::optional<Box> DrawTextCursor(const AdapterState& state, const ActiveScreen& screen,
                                  RgbImage& image) {
  // Passing this test means the rows below hold a value and the column count is above zero for the
  // division.
  if (!CursorShown(state) || state.columns != screen.state.columns) return std::nullopt;
  const auto rows = CursorRows(state.cursor_start, state.cursor_end);
  const TextCell& cell = screen.Cell(state.cursor_row, state.cursor_column);
  const Rgb color =
      kCgaColors[TextCellColors(cell.attribute, state.blink_enabled, state.monochrome).fg];
  const int cell_width = image.width / state.columns;
  const int x0 = state.cursor_column * cell_width, y0 = state.cursor_row * kCellRows;
  for (int y = rows->first; y <= rows->last; ++y) {
    for (int x = 0; x < cell_width; ++x) image.At(x0 + x, y0 + y) = color;
  }
  // The last row is inclusive, so rows 12 to 15 give height 4.
  return Box{x0, y0 + rows->first, cell_width, rows->last - rows->first + 1};
}

}  // namespace pc
