#include "platform/web/web_display.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/bios/bios_video.h"
#include "platform/pc/cp437.h"
#include "platform/pc/internal/machine.h"
#include "platform/pc/program_end.h"
#include "platform/video/screen_reader.h"
#include "platform/web/screen_text.h"
#include "platform/web/web_keys.h"

// The page's side (web_library.js).
extern "C" {
void lovemeter_wait(int milliseconds);
void lovemeter_wake();
void lovemeter_present(const uint8_t* rgba, int x, int y, int width, int height);
void lovemeter_cursor(int x, int y, int width, int height, int red, int green, int blue,
                      double blink_origin_ms, double blink_half_ms);
void lovemeter_mark(const char* name);
void lovemeter_end(const char* notice, int exit_code);
}

namespace pc {
namespace {

// The longest the program runs without the browser getting a turn: about a
// frame, so the page keeps drawing and answering.
constexpr int64_t kLongestBusyUs = kCgaFrameMicros;

WebDisplay* g_display = nullptr;

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  if (g_display == nullptr || g_display->ended()) return EM_FALSE;
  BrowserModifiers mods;
  mods.shift = event->shiftKey;
  mods.ctrl = event->ctrlKey;
  mods.alt = event->altKey;
  mods.meta = event->metaKey;
  const auto key = KeyFromBrowser(event->key, mods);
  if (!key) return EM_FALSE;
  g_display->QueueKey(key->code);
  return key->program_key ? EM_TRUE : EM_FALSE;  // EM_TRUE: the browser's own action is cancelled
}

}  // namespace

std::unique_ptr<WebDisplay> WebDisplay::Open(const Settings& settings) {
  std::unique_ptr<WebDisplay> display(new WebDisplay());
  display->settings_ = settings;
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKeyDown);
  g_display = display.get();
  return display;
}

WebDisplay::~WebDisplay() {
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  if (g_display == this) g_display = nullptr;
}

void WebDisplay::QueueKey(KeyCode key) {
  loop_.keys().Push(key);
  lovemeter_wake();
}

void WebDisplay::TypeText(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const auto u = DecodeUtf8(utf8, &i);
    if (!u) {
      ++i;  // a broken sequence types nothing
      continue;
    }
    if (const auto key = KeyForTypedCharacter(*u)) QueueKey(*key);
  }
}

void WebDisplay::FlushFiles() {
  FlushProgramFiles();  // each write reaches the browser's storage as it is made
}

void WebDisplay::WaitForEvents(Machine& machine, int64_t timeout_us) {
  (void)machine;
  // Whole milliseconds, rounded up: waking before the tick only to sleep again costs a turn.
  lovemeter_wait(static_cast<int>(std::max<int64_t>(0, (timeout_us + 999) / 1000)));
}

std::optional<int64_t> WebDisplay::LongestBusyUs() const {
  return kLongestBusyUs;
}

DisplayAdapter::Drawn WebDisplay::DrawFrame(Machine& machine, const FrameSource& wanted,
                                            int64_t now_us, bool /*force*/) {
  // The page takes every frame it is given.
  const std::vector<Box> changed = frame_.Update(machine.memory(), wanted, now_us);
  for (const Box& r : changed) lovemeter_present(frame_.rgba(), r.x, r.y, r.width, r.height);
  if (const std::optional<CursorMark> cursor = frame_.cursor(); cursor != cursor_sent_) {
    // The page blinks the cursor itself, in the adapter's phase (the one
    // real clock's origin); an empty box takes it away.
    const CursorMark c = cursor.value_or(CursorMark{});
    const Rgb color = kCgaColors[c.color];
    lovemeter_cursor(c.x, c.y, c.width, c.height, color.r, color.g, color.b,
                     static_cast<double>(loop_.pacer().origin_us()) / 1000.0,
                     kCgaCursorBlinkHalfPeriodMicros / 1000.0);
    cursor_sent_ = cursor;
  }
  if (!wanted.adapter.text && !changed.empty() && !show_seen_) {
    show_seen_ = true;
    lovemeter_mark("lovemeter-show-frame");
  }
  return {.outcome = Drawn::Outcome::kShown, .screen = &frame_.screen()};
}

bool WebDisplay::BeginTurn(Machine& machine) {
  machine_ = &machine;
  if (show_seen_ && !show_end_marked_ &&
      DescribeVideoMode(machine.memory().Byte(kBdaSegment, kBdaVideoMode)).text) {
    show_end_marked_ = true;  // the show is over: the program is back in text mode
    lovemeter_mark("lovemeter-show-end");
  }
  return true;
}

void WebDisplay::WaitBegins(Machine& machine, const TurnInfo& turn) {
  FlushFiles();
  const uint8_t mode = machine.memory().Byte(kBdaSegment, kBdaVideoMode);
  if (show_seen_ && !form_marked_ && DescribeVideoMode(mode).text &&
      turn.kind != PollKind::kTimer) {
    form_marked_ = true;
    lovemeter_mark("lovemeter-form-frame");
  }
}

void WebDisplay::End(Machine& machine, int exit_code) {
  loop_.Present(machine, true);
  ended_ = true;
  FlushFiles();
  lovemeter_end(notice_.AsText().c_str(), exit_code);
}

void WebDisplay::WriteStdout(std::string_view bytes) {
  notice_.Stdout(bytes);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void WebDisplay::ConsoleEcho(uint8_t character) {
  if (!ended_) notice_.Console(character);
}

void EndRefusedStart(int exit_code) {
  lovemeter_end("", exit_code);
}

}  // namespace pc

// Entry points for the page's script.
extern "C" {

EMSCRIPTEN_KEEPALIVE void lovemeter_web_type(const char* utf8) {
  if (pc::g_display != nullptr && !pc::g_display->ended()) pc::g_display->TypeText(utf8);
}

EMSCRIPTEN_KEEPALIVE int lovemeter_web_button(const char* name) {
  if (pc::g_display == nullptr || pc::g_display->ended()) return 0;
  const auto key = pc::KeyForButton(name);
  if (!key) return 0;
  pc::g_display->QueueKey(*key);
  return 1;
}

EMSCRIPTEN_KEEPALIVE void lovemeter_web_flush_files() {
  if (pc::g_display != nullptr && !pc::g_display->ended()) pc::g_display->FlushFiles();
}

// The emulated clock as local milliseconds since 1970: what the program's
// clock shows (for the page's tests, which fix where it starts).
EMSCRIPTEN_KEEPALIVE double lovemeter_web_clock_ms() {
  if (pc::g_display == nullptr || pc::g_display->machine() == nullptr) return -1;
  return static_cast<double>(pc::g_display->machine()->clock().Now()) / 1000.0;
}

// The text screen as the page's screen-reader mirror reads it (empty in a
// graphics mode); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* lovemeter_web_screen_text() {
  static std::string text;
  text.clear();
  if (pc::g_display != nullptr && pc::g_display->machine() != nullptr) {
    text = pc::ScreenTextUtf8(pc::ReadActiveScreen(pc::g_display->machine()->memory()));
  }
  return text.c_str();
}
}
