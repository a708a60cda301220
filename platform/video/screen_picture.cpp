#include "platform/video/screen_picture.h"

#include <utility>

namespace pc {
namespace {

// Whether every cell of one text screen is drawn as the same cell of the
// other would be: the same mode's cells, blink and colour rules.
bool SameCellLayout(const AdapterState& a, const AdapterState& b) {
  return a.known && b.known && a.text && b.text && a.columns == b.columns &&
         a.blink_enabled == b.blink_enabled && a.monochrome == b.monochrome;
}

}  // namespace

std::vector<Box> ScreenPicture::Update(const Memory& memory, const FrameSource& source,
                                       int64_t now_us) {
  if (drawn_from_ && drawn_from_->SamePicture(source)) {
    // Only the cursor or the cursor's phase moved: the cells stand as read.
    screen_.state = source.adapter;
    drawn_from_ = source;
    return {};
  }
  const bool whole = !drawn_from_;
  const bool blink_visible = TextBlinkOn(now_us);
  const ActiveScreen next = ReadActiveScreen(memory);
  std::vector<Box> boxes;
  if (!whole && SameCellLayout(screen_.state, next.state) && picture_.width == kRenderWidth &&
      picture_.height == kRenderHeight) {
    boxes = RedrawChangedCells(next, blink_visible);
    screen_ = next;
  } else {
    screen_ = next;
    std::swap(picture_, previous_);
    RenderScreen(screen_, blink_visible, picture_);
    if (whole || previous_.pixels.size() != picture_.pixels.size()) {
      boxes = {{0, 0, picture_.width, picture_.height}};
    } else {
      boxes = ChangedBoxes(picture_, previous_);
    }
  }
  // Drawn in the phase of now, whatever the source assumed of what blinks.
  drawn_blink_visible_ = blink_visible;
  drawn_from_ = source;
  drawn_from_->text_blink_on = AnyCellBlinks(screen_) && blink_visible;
  return boxes;
}

std::vector<Box> ScreenPicture::RedrawChangedCells(const ActiveScreen& next, bool blink_visible) {
  const int cell_width = kRenderWidth / next.state.columns;
  const bool phase_turned = blink_visible != drawn_blink_visible_;
  std::vector<Box> boxes;
  for (int row = 0; row < kTextRows; ++row) {
    int first = -1, last = -1;
    for (int col = 0; col < next.state.columns; ++col) {
      const TextCell& was = screen_.Cell(row, col);
      const TextCell& is = next.Cell(row, col);
      const bool blinks = next.state.blink_enabled && (is.attribute & 0x80);
      if (was.character == is.character && was.attribute == is.attribute &&
          !(phase_turned && blinks))
        continue;
      RenderTextCell(next, row, col, blink_visible, picture_);
      if (first < 0) first = col;
      last = col;
    }
    if (first >= 0) {
      boxes.push_back({first * cell_width, row * kTextCellHeight, (last - first + 1) * cell_width,
                       kTextCellHeight});
    }
  }
  return boxes;
}

}  // namespace pc
