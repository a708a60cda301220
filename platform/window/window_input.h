// The window's events as the program's keys and the window's own requests.
// The rules between the events live here, apart from the window, so they
// hold without one: a key's text is typed once, a modifier alone is no key,
// the first close asks as Esc does and a second one with no key between
// ends the program, one close during the picture show ends it as its own
// end does, and with the exit notice in view a close only ends the wait.
#pragma once

#include <SDL2/SDL_events.h>

#include <string_view>

#include "platform/video/key_queue.h"

namespace pc {

class WindowInput {
 public:
  // What an event asks of the window itself, beyond the keys it queues.
  enum class Request {
    kNone,
    kToggleFullScreen,
    kSaveScreenshot,
    kPasteClipboard,  // the desktop's clipboard, typed through Paste
    kPasteSelection,  // the primary selection, likewise
    kRedraw,          // a new size, or a window uncovered
    kTerminate,       // the user insists on ending: as SIGTERM does
  };

  explicit WindowInput(KeyQueue& keys) : keys_(keys) {}

  Request Take(const SDL_Event& event);
  // What a paste request brought, typed as pasted keys.
  void Paste(std::string_view text);

  // Whether a close ends the program or asks depends on what is on the
  // screen as the events come: only the text screen has a place to ask.
  void SetShowingPictures(bool pictures) { showing_pictures_ = pictures; }
  // A close during the picture show: true once, when the program should end.
  bool TakeEndRequest();

  // The program has ended; its notice is in view until a key or a close.
  void EndBegun();
  bool ending() const { return ending_; }
  bool key_since_end() const { return key_since_end_; }

 private:
  Request TakeKey(const SDL_KeyboardEvent& event);
  Request TakeClose();

  KeyQueue& keys_;
  // The last event was a key press that was a BIOS key (or held Ctrl or
  // Alt): the text event SDL may send for it is not typed again.
  bool swallow_text_ = false;
  int close_requests_ = 0;         // since the last key: the second one ends the program
  bool showing_pictures_ = false;  // a graphics mode as the events came
  bool end_requested_ = false;     // a close during the picture show
  bool ending_ = false;
  bool key_since_end_ = false;
};

}  // namespace pc
