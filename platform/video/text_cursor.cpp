#include "platform/video/text_cursor.h"

#include <algorithm>

#include "platform/pc/cga_palette.h"

namespace pc {
namespace {

constexpr int kPixelRowsPerCell = kRenderHeight / kTextRows;  // 16
constexpr uint8_t kLineMask = 0x1F;

// The scan lines of a character cell the shape counts in: the CGA's cell
// has 8, the monochrome adapter's 14. The CRT controller draws the cursor on
// the lines from start to end that the cell has; a start past the cell's
// last line shows nothing.
int CellLines(const AdapterState& state) {
  return state.monochrome ? 14 : 8;
}

struct PixelRows {
  int first;
  int count;
};

std::optional<PixelRows> CursorRows(const AdapterState& state) {
  if (CursorLookOf(state.cursor_start, state.cursor_end) == CursorLook::kHidden)
    return std::nullopt;
  const int lines = CellLines(state);
  const int start = state.cursor_start & kLineMask;
  const int end = std::min(state.cursor_end & kLineMask, lines - 1);
  if (start > end) return std::nullopt;
  const int first = start * kPixelRowsPerCell / lines;
  const int past = (end + 1) * kPixelRowsPerCell / lines;
  return PixelRows{first, past - first};
}

}  // namespace

bool CursorShown(const AdapterState& state) {
  return state.known && state.text && state.cursor_column < state.columns &&
         state.cursor_row < kTextRows && CursorRows(state).has_value();
}

std::optional<CursorMark> CursorMarkOf(const ActiveScreen& screen) {
  const AdapterState& state = screen.state;
  if (!CursorShown(state)) return std::nullopt;
  const PixelRows rows = *CursorRows(state);
  const int cell_width = kRenderWidth / state.columns;
  const TextCell& cell = screen.Cell(state.cursor_row, state.cursor_column);
  return CursorMark{state.cursor_column * cell_width,
                    state.cursor_row * kPixelRowsPerCell + rows.first, cell_width, rows.count,
                    TextCellColors(cell.attribute, state.blink_enabled, state.monochrome).fg};
}

void DrawCursorMark(const CursorMark& mark, RgbImage& image) {
  const Rgb color = kCgaColors[mark.color];
  for (int y = mark.y; y < mark.y + mark.height; ++y) {
    for (int x = mark.x; x < mark.x + mark.width; ++x) image.At(x, y) = color;
  }
}

}  // namespace pc
