#include "platform/video/screen_picture.h"

#include <utility>

namespace pc {

std::vector<Box> ScreenPicture::Update(const Memory& memory, const FrameSource& source,
                                       int64_t now_us) {
  if (drawn_from_ && drawn_from_->SamePicture(source)) {
    // Only the cursor or the cursor's phase moved: the cells stand as read.
    screen_.state = source.adapter;
    drawn_from_ = source;
    return {};
  }
  const bool whole = !drawn_from_;
  screen_ = ReadActiveScreen(memory);
  std::swap(picture_, previous_);
  RenderScreen(screen_, TextBlinkOn(now_us), picture_);
  // Drawn in the phase of now, whatever the source assumed of what blinks.
  drawn_from_ = source;
  drawn_from_->text_blink_on = AnyCellBlinks(screen_) && TextBlinkOn(now_us);
  if (whole || previous_.pixels.size() != picture_.pixels.size()) {
    return {{0, 0, picture_.width, picture_.height}};
  }
  return ChangedBoxes(picture_, previous_);
}

}  // namespace pc
