#include "platform/video/screen_picture.h"

#include <utility>

namespace pc {
namespace {

constexpr int kCellHeight = 16;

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
  const ActiveScreen before = screen_;
  screen_ = ReadActiveScreen(memory);
  std::vector<Box> changed;
  const bool by_cells = !whole && UpdateCells(before, blink_visible, &changed);
  if (!by_cells) {
    std::swap(picture_, previous_);
    RenderScreen(screen_, blink_visible, picture_);
  }
  drawn_blink_visible_ = blink_visible;
  // Drawn in the phase of now, whatever the source assumed of what blinks.
  drawn_from_ = source;
  drawn_from_->text_blink_on = AnyCellBlinks(screen_) && blink_visible;
  if (by_cells) return changed;
  if (whole || previous_.pixels.size() != picture_.pixels.size()) {
    return {{0, 0, picture_.width, picture_.height}};
  }
  return ChangedBoxes(picture_, previous_);
}

bool ScreenPicture::UpdateCells(const ActiveScreen& before, bool blink_visible,
                                std::vector<Box>* changed) {
  const AdapterState& s = screen_.state;
  if (!s.known || !s.text || PictureState(s) != PictureState(before.state) ||
      picture_.pixels.size() != static_cast<std::size_t>(kRenderWidth * kRenderHeight)) {
    return false;
  }
  previous_.Resize(kRenderWidth, kRenderHeight);
  const bool phase_moved = blink_visible != drawn_blink_visible_;
  const int cell_width = kRenderWidth / s.columns;
  for (int row = 0; row < kTextRows; ++row) {
    int first = -1, last = -1;
    for (int col = 0; col < s.columns; ++col) {
      const TextCell& now = screen_.Cell(row, col);
      const TextCell& was = before.Cell(row, col);
      const bool blinks = s.blink_enabled && (now.attribute & 0x80) != 0;
      if (now.character != was.character || now.attribute != was.attribute ||
          (blinks && phase_moved)) {
        if (first < 0) first = col;
        last = col;
      }
    }
    if (first < 0) continue;
    // The span's pixels as they stood, to find what really changed in it.
    const Box span{first * cell_width, row * kCellHeight, (last - first + 1) * cell_width,
                   kCellHeight};
    CopyBoxes(picture_, {span}, previous_);
    for (int col = first; col <= last; ++col)
      RenderTextCell(screen_, blink_visible, row, col, picture_);
    const Box box = ChangedBox(picture_, previous_, span);
    if (box.width > 0) changed->push_back(box);
  }
  return true;
}

}  // namespace pc
