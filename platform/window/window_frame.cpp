/*
 * Update keeps the cursor out of the renderer's picture and draws it only into frame_. Changed
 * boxes pile up in changed_ over several calls until Shown empties the list.
 */
#include "platform/window/window_frame.h"

#include "platform/video/text_cursor.h"

namespace pc {

bool WindowFrame::Update(const Memory& memory, const FrameSource& wanted, int64_t now_us,
                         bool whole) {
  // Must run before picture_.Update, while both images still have the size the old box was made
  // for.
  if (cursor_box_) {  // the cursor comes off first
    CopyBoxes(picture_.picture(), {*cursor_box_}, frame_);
    changed_.push_back(*cursor_box_);
    cursor_box_.reset();
  }
  if (whole) picture_.Invalidate();
  const std::vector<Box> boxes = picture_.Update(memory, wanted, now_us);
  bool all_changed = false;
  // A new size adds no box for the picture; only the true result reports it.
  if (frame_.pixels.size() != picture_.picture().pixels.size()) {
    frame_ = picture_.picture();
    all_changed = true;
  } else {
    CopyBoxes(picture_.picture(), boxes, frame_);
    changed_.insert(changed_.end(), boxes.begin(), boxes.end());
  }
  if (wanted.cursor_on) {
    if (const auto mark = CursorMarkOf(picture_.screen())) {
      DrawCursorMark(*mark, frame_);
      cursor_box_ = Box{mark->x, mark->y, mark->width, mark->height};
      changed_.push_back(*cursor_box_);
    }
  }
  return all_changed;
}

}  // namespace pc
