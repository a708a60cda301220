#include "platform/web/canvas_frame.h"

#include <algorithm>

#include "platform/memory.h"
#include "platform/screen_reader.h"

namespace pc {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kCellHeight = kRenderHeight / kTextRows;  // 16 pixel rows per text row

// Scan lines per character cell that the cursor shape counts in: the CGA
// uses 8, the monochrome adapter 14.
int AdapterCellLines(const AdapterState& state) {
  return state.monochrome ? 14 : 8;
}

bool BlinkingCellShown(const ActiveScreen& screen) {
  if (!screen.state.known || !screen.state.text || !screen.state.blink_enabled) return false;
  const auto count = static_cast<std::size_t>(screen.state.columns * kTextRows);
  for (std::size_t i = 0; i < count; ++i) {
    if (screen.cells[i].attribute & 0x80) return true;
  }
  return false;
}

// What decides the picture apart from the cursor: the registers, the video
// memory's change count and, while blinking text is shown, the blink phase.
uint64_t ContentHash(const Memory& memory, const AdapterState& s, int blink_phase) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (uint64_t v : {memory.VideoGeneration(), static_cast<uint64_t>(blink_phase), uint64_t{s.mode},
                     uint64_t{s.known}, uint64_t{s.text}, uint64_t{s.monochrome},
                     static_cast<uint64_t>(s.columns), uint64_t{s.page}, uint64_t{s.page_start},
                     uint64_t{s.blink_enabled}, uint64_t{s.color_select}}) {
    h = (h ^ v) * 0x100000001B3ull;
  }
  return h;
}

}  // namespace

CursorBox CursorBoxOf(const ActiveScreen& screen) {
  const AdapterState& state = screen.state;
  if (!state.known || !state.text || state.cursor_look == CursorLook::kHidden) return {};
  if (state.cursor_column >= state.columns || state.cursor_row >= kTextRows) return {};
  const int lines = AdapterCellLines(state);
  const int first = std::min<int>(state.cursor_start, lines - 1) * kCellHeight / lines;
  const int last = (std::min<int>(state.cursor_end, lines - 1) + 1) * kCellHeight / lines;
  const int cell_width = kRenderWidth / state.columns;
  // The cursor takes the foreground colour of the cell it is on.
  const TextCell& cell = screen.Cell(state.cursor_row, state.cursor_column);
  CursorBox box;
  box.rect = {state.cursor_column * cell_width, state.cursor_row * kCellHeight + first, cell_width,
              last - first};
  box.color = TextCellColors(cell.attribute, state.blink_enabled, state.monochrome).fg;
  return box;
}

CanvasFrame::CanvasFrame()
    : rgba_(static_cast<std::size_t>(kRenderWidth * kRenderHeight * kBytesPerPixel), 0) {}

std::vector<FrameRect> CanvasFrame::Update(const Memory& memory, int64_t now_us) {
  const ActiveScreen screen = ReadActiveScreen(memory);
  const bool blink_visible = (now_us / kTextBlinkHalfPeriodUs) % 2 == 0;
  blink_matters_ = BlinkingCellShown(screen);
  const uint64_t key =
      ContentHash(memory, screen.state, blink_matters_ ? (blink_visible ? 1 : 2) : 0);

  std::vector<FrameRect> changed;
  if (!valid_ || key != content_key_) {
    RenderScreen(screen, blink_visible, image_);
    // Only the band of pixel rows that differs goes to the canvas: the
    // clock ticking over redraws one text row, not the screen.
    int first = kRenderHeight, last = -1;
    const auto row_bytes = static_cast<std::size_t>(kRenderWidth * kBytesPerPixel);
    for (int y = 0; y < kRenderHeight; ++y) {
      uint8_t* out = &rgba_[static_cast<std::size_t>(y) * row_bytes];
      const Rgb* in = &image_.pixels[static_cast<std::size_t>(y * kRenderWidth)];
      bool differs = !valid_;
      for (int x = 0; x < kRenderWidth; ++x, out += kBytesPerPixel) {
        const Rgb c = in[x];
        if (out[0] != c.r || out[1] != c.g || out[2] != c.b) {
          out[0] = c.r;
          out[1] = c.g;
          out[2] = c.b;
          differs = true;
        }
        out[3] = 0xFF;
      }
      if (differs) {
        first = std::min(first, y);
        last = y;
      }
    }
    if (last >= first) changed.push_back({0, first, kRenderWidth, last - first + 1});
    valid_ = true;
    content_key_ = key;
  }
  cursor_ = CursorBoxOf(screen);
  return changed;
}

int64_t CanvasFrame::NextChangeUs(int64_t now_us) const {
  if (!blink_matters_) return INT64_MAX;
  return (now_us / kTextBlinkHalfPeriodUs + 1) * kTextBlinkHalfPeriodUs;
}

}  // namespace pc
