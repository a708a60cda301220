/*
 * Hand-built SDL events go into WindowInput::Take, and the tests check the Request it returns and
 * how many keys it leaves in the KeyQueue. The input remembers what came before (an unanswered
 * close, the key whose text may follow, the show or the end being on), so the order of events is
 * what most cases vary. Table cases therefore build a new Fixture each, so that nothing carries
 * over from the case before.
 */
#include "platform/window/window_input.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pc {
namespace {

using Request = WindowInput::Request;

SDL_Event Close() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  return event;
}

SDL_Event KeyDown(SDL_Keycode key, uint16_t mods = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mods;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

SDL_Event Text(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // Copying one byte less than the array holds keeps the last zero of event{}, so longer text is
  // cut but still terminated.
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  return event;
}

SDL_Event MiddleButton() {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_MIDDLE;
  return event;
}

struct Fixture {
  // Declared before input, which is constructed from it: members are initialised in this order.
  KeyQueue keys;
  WindowInput input{keys};
  Request Feed(std::initializer_list<SDL_Event> events) {
    Request last = Request::kNone;
    // Only the last event's request survives; one returned earlier in the list is overwritten, and
    // an empty list gives kNone.
    for (const SDL_Event& event : events) last = input.Take(event);
    return last;
  }
};

TEST(WindowInput, ASecondCloseWithNoKeyBetweenEndsTheProgram) {
  struct Case {
    const char* name;
    std::initializer_list<SDL_Event> events;
    Request want;
    // Each close that asks queues one Esc, and the text between adds its own key: close, "a",
    // close makes 3. A bare SDLK_a press queues nothing, as its text would do that, so that case
    // stops at 2.
    std::size_t keys_queued;
  };
  const Case cases[] = {
      {"one close asks with Esc", {Close()}, Request::kNone, 1},
      {"two closes end", {Close(), Close()}, Request::kTerminate, 1},
      // Alt-F4 reaches the window as Alt alone: no key between the closes.
      {"Alt alone is no key",
       {Close(), KeyDown(SDLK_LALT, KMOD_LALT), Close()},
       Request::kTerminate,
       1},
      {"a key between asks again", {Close(), KeyDown(SDLK_a), Close()}, Request::kNone, 2},
      {"typed text between asks again", {Close(), Text("a"), Close()}, Request::kNone, 3},
      {"a middle-button paste between asks again",
       {Close(), MiddleButton(), Close()},
       Request::kNone,
       2},
  };
  for (const Case& c : cases) {
    Fixture f;
    EXPECT_EQ(f.Feed(c.events), c.want) << c.name;
    EXPECT_EQ(f.keys.size(), c.keys_queued) << c.name;
  }
}

TEST(WindowInput, DuringThePictureShowOneCloseEndsAsTheProgramDoes) {
  Fixture f;
  f.input.SetShowingPictures(true);
  EXPECT_EQ(f.Feed({Close()}), Request::kNone);
  EXPECT_TRUE(f.keys.empty());  // nothing asks: there is no place to
  EXPECT_TRUE(f.input.TakeEndRequest());
  // Taking the request clears it, so one close is reported once.
  EXPECT_FALSE(f.input.TakeEndRequest());
}

TEST(WindowInput, WithTheNoticeInViewACloseOnlyEndsTheWait) {
  Fixture f;
  f.input.EndBegun();
  EXPECT_FALSE(f.input.key_since_end());
  // Even a second close does not terminate here; closes count as the key that ends the wait.
  EXPECT_EQ(f.Feed({Close(), Close()}), Request::kNone);
  EXPECT_TRUE(f.keys.empty());
  EXPECT_FALSE(f.input.TakeEndRequest());
  EXPECT_TRUE(f.input.key_since_end());
}

TEST(WindowInput, AKeysTextIsTypedOnce) {
  struct Case {
    const char* name;
    std::initializer_list<SDL_Event> events;
    // Tab is queued on its key event and its text dropped, giving 1; with a button event between,
    // "x" counts as separate text, giving 2.
    std::size_t keys_queued;
  };
  const Case cases[] = {
      {"a text key types through its text", {KeyDown(SDLK_a), Text("a")}, 1},
      {"a BIOS key's text is not typed again", {KeyDown(SDLK_TAB), Text("\t")}, 1},
      {"Ctrl held: the text is not typed", {KeyDown(SDLK_a, KMOD_LCTRL), Text("a")}, 1},
      {"AltGr's text is typed", {KeyDown(SDLK_q, KMOD_RALT | KMOD_MODE), Text("@")}, 1},
      {"another event between: the text is not the key's",
       {KeyDown(SDLK_TAB), MiddleButton(), Text("x")},
       2},
      {"Alt-Enter types nothing", {KeyDown(SDLK_RETURN, KMOD_LALT), Text("\r")}, 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.Feed(c.events);
    EXPECT_EQ(f.keys.size(), c.keys_queued) << c.name;
  }
}

TEST(WindowInput, TheWindowsOwnKeysAskTheWindowOnce) {
  Fixture f;
  EXPECT_EQ(f.Feed({KeyDown(SDLK_RETURN, KMOD_LALT)}), Request::kToggleFullScreen);
  // Auto-repeat of a held key asks for nothing, or the window would flip in and out of full
  // screen.
  EXPECT_EQ(f.Feed({KeyDown(SDLK_RETURN, KMOD_LALT, true)}), Request::kNone);
  EXPECT_EQ(f.Feed({KeyDown(SDLK_F5, KMOD_LCTRL)}), Request::kSaveScreenshot);
  EXPECT_EQ(f.Feed({KeyDown(SDLK_F5, KMOD_LCTRL, true)}), Request::kNone);
  EXPECT_EQ(f.Feed({KeyDown(SDLK_v, KMOD_LCTRL)}), Request::kPasteClipboard);
  EXPECT_EQ(f.Feed({MiddleButton()}), Request::kPasteSelection);
  EXPECT_TRUE(f.keys.empty());
  f.input.Paste("ab\r\n");
  // a, b and one Enter: CR LF counts as a single line end.
  EXPECT_EQ(f.keys.size(), 3u);
}

}  // namespace
}  // namespace pc
