#include "platform/window/window_input.h"

#include "platform/window/window_keys.h"

namespace pc {
namespace {

bool HeldCtrlOrAlt(uint16_t mods) {
  return (mods & (KMOD_CTRL | KMOD_ALT)) && !(mods & KMOD_MODE);
}

}  // namespace

WindowInput::Request WindowInput::Take(const SDL_Event& event) {
  // SDL sends a key's text right after the key itself; any other event in
  // between means the text is not that key's (an input method's, a paste).
  const bool swallow_text = swallow_text_;
  swallow_text_ = false;
  switch (event.type) {
    case SDL_QUIT:
      return TakeClose();
    case SDL_KEYDOWN:
      return TakeKey(event.key);
    case SDL_TEXTINPUT:
      if (swallow_text) break;
      keys_.Push(BiosKeysForText(event.text.text));
      close_requests_ = 0;
      break;
    case SDL_MOUSEBUTTONUP:
      // The middle button pastes the desktop's selection, as in a terminal.
      if (event.button.button == SDL_BUTTON_MIDDLE) {
        close_requests_ = 0;
        return Request::kPasteSelection;
      }
      break;
    case SDL_WINDOWEVENT:
      // A new size, or a window uncovered: the picture is drawn again.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED) {
        return Request::kRedraw;
      }
      break;
    default:
      break;
  }
  return Request::kNone;
}

WindowInput::Request WindowInput::TakeClose() {
  key_since_end_ = true;
  if (ending_) return Request::kNone;  // only ends the wait with the notice in view
  if (showing_pictures_) {
    // The picture show has no place to ask: one close ends the program as
    // its own end does (taken up once the events are in).
    end_requested_ = true;
    return Request::kNone;
  }
  // The first close asks, as Esc does; a second one, with no key in
  // between, is the user insisting.
  if (++close_requests_ == 1) {
    keys_.Push(keys::kEsc);
    return Request::kNone;
  }
  return Request::kTerminate;
}

WindowInput::Request WindowInput::TakeKey(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  const uint16_t mods = event.keysym.mod;
  // A modifier alone is no key: the Alt of an Alt-F4 must not count as a
  // key between two closes.
  if (IsModifierKey(key)) return Request::kNone;
  close_requests_ = 0;
  key_since_end_ = true;
  if (IsFullScreenToggle(key, mods)) {
    swallow_text_ = true;
    return event.repeat ? Request::kNone : Request::kToggleFullScreen;
  }
  if (IsScreenshotKey(key, mods)) {
    swallow_text_ = true;
    return event.repeat ? Request::kNone : Request::kSaveScreenshot;
  }
  if (IsPasteKey(key, mods)) {
    swallow_text_ = true;
    return Request::kPasteClipboard;
  }
  const auto code = BiosKeyForSdlKey(key, mods);
  if (code) keys_.Push(*code);
  swallow_text_ = code.has_value() || HeldCtrlOrAlt(mods);
  return Request::kNone;
}

void WindowInput::Paste(std::string_view text) {
  keys_.Push(BiosKeysForPaste(text), KeyOrigin::kPasted);
}

bool WindowInput::TakeEndRequest() {
  const bool requested = end_requested_;
  end_requested_ = false;
  return requested;
}

void WindowInput::EndBegun() {
  ending_ = true;
  key_since_end_ = false;
}

}  // namespace pc
