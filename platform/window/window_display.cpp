#include "platform/window/window_display.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>

#include "platform/bios_data_area.h"
#include "platform/bios_keyboard.h"
#include "platform/bios_video.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "platform/screen_render.h"
#include "platform/signals.h"
#include "platform/vga_font.h"
#include "platform/window/text_cursor.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_layout.h"

namespace pc {
namespace {

static_assert(sizeof(Rgb) == 3, "the texture takes the picture's pixels as packed RGB24");

constexpr const char* kTitle = "lovemeter";
// The CGA blinks text at 16 frames on, 16 off of its 59.92 Hz refresh.
constexpr int64_t kBlinkHalfPeriodUs = 267'023;
constexpr int64_t kFrameIntervalUs = 16'689;  // at most one frame per CGA refresh
constexpr int64_t kLongestIdleUs = 100'000;
constexpr int64_t kFinalScreenUs = 3'000'000;
constexpr int kSmallestWidth = 320, kSmallestHeight = 240;

int64_t MonotonicMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

bool HeldCtrlOrAlt(uint16_t mods) {
  return (mods & (KMOD_CTRL | KMOD_ALT)) && !(mods & KMOD_MODE);
}

bool CursorShown(const Memory& mem, const VideoModeInfo& info) {
  return info.known && info.text && CursorRows(mem.Word(kBdaSegment, kBdaCursorShape));
}

}  // namespace

std::unique_ptr<WindowDisplay> WindowDisplay::Open(const Settings& settings, std::string* error) {
  std::unique_ptr<WindowDisplay> display(new WindowDisplay());
  if (!display->Start(settings, error)) return nullptr;
  return display;
}

bool WindowDisplay::Start(const Settings& settings, std::string* error) {
  settings_ = settings;
  font_ = VgaFont::Shared16(error);
  if (font_ == nullptr) return false;

  // Signals are the platform's: SDL must not turn them into quit events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  video_started_ = true;

  SDL_Rect usable{0, 0, kWindowUnitWidth, kWindowUnitHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  int width = 0, height = 0;
  InitialWindowSize(usable.w, usable.h, &width, &height);
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kSmallestWidth, kSmallestHeight);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ != nullptr) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                 kRenderWidth, kRenderHeight);
  }
  if (texture_ == nullptr) {
    *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_StartTextInput();
  stdout_is_terminal_ = ::isatty(STDOUT_FILENO);
  real_start_us_ = MonotonicMicros();
  return true;
}

WindowDisplay::~WindowDisplay() {
  Close();
}

void WindowDisplay::Close() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  video_started_ = false;
}

int64_t WindowDisplay::RealMicros() const {
  return MonotonicMicros() - real_start_us_;
}

void WindowDisplay::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // The first close asks, as Esc does; a second one, with no key in
      // between, is the user insisting.
      if (++close_requests_ == 1) {
        queued_keys_.push_back(keys::kEsc);
      } else {
        NoteSignal(SIGTERM);
      }
      key_since_end_ = true;
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      const uint16_t mods = event.key.keysym.mod;
      close_requests_ = 0;
      key_since_end_ = true;
      if (IsFullScreenToggle(key, mods)) {
        if (!event.key.repeat) ToggleFullScreen();
        swallow_text_ = true;
        break;
      }
      const auto code = BiosKeyForSdlKey(key, mods);
      if (code) queued_keys_.push_back(*code);
      swallow_text_ = code.has_value() || HeldCtrlOrAlt(mods);
      break;
    }
    case SDL_TEXTINPUT:
      if (swallow_text_) break;
      for (const KeyCode& k : BiosKeysForText(event.text.text)) queued_keys_.push_back(k);
      close_requests_ = 0;
      break;
    case SDL_WINDOWEVENT:
      // A new size, or a window uncovered: the picture is drawn again.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED) {
        presented_key_ = ~0ull;
      }
      break;
    default:
      break;
  }
}

void WindowDisplay::TakeEvents(Machine& machine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  MoveKeysToBios(machine);
}

void WindowDisplay::WaitForEvents(Machine& machine, int64_t timeout_us) {
  const int ms = static_cast<int>(std::max<int64_t>(1, (timeout_us + 999) / 1000));
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, ms)) HandleEvent(event);
  TakeEvents(machine);
}

void WindowDisplay::MoveKeysToBios(Machine& machine) {
  while (!queued_keys_.empty() && StoreKey(machine.memory(), queued_keys_.front())) {
    queued_keys_.pop_front();
    machine.NoteKeyMoved();
  }
}

void WindowDisplay::CatchUp(Machine& machine) {
  const int64_t behind = RealMicros() - machine.clock().Elapsed();
  if (behind > 0) machine.AdvanceTime(behind);
}

void WindowDisplay::KeepTime(Machine& machine) {
  CatchUp(machine);
  if (settings_.unpaced) return;
  const int64_t ahead = machine.clock().Elapsed() - RealMicros();
  if (ahead > 2'000) {
    // The modelled PC is slower than this one: wait for it, keys still come.
    Present(machine, false);
    WaitForEvents(machine, ahead);
  }
}

void WindowDisplay::ToggleFullScreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  presented_key_ = ~0ull;
}

void WindowDisplay::Present(Machine& machine, bool force) {
  const Memory& mem = machine.memory();
  const uint8_t mode = mem.Byte(kBdaSegment, kBdaVideoMode);
  const VideoModeInfo info = DescribeVideoMode(mode);
  const int64_t now = RealMicros();
  const bool text = info.known && info.text;
  const bool blink_visible = (now / kBlinkHalfPeriodUs) % 2 == 0;
  const bool cursor_visible = CursorShown(mem, info) && (now / kCursorBlinkHalfPeriodUs) % 2 == 0;
  const uint8_t page = mem.Byte(kBdaSegment, kBdaActivePage) & 7;
  const uint16_t cursor =
      mem.Word(kBdaSegment, static_cast<uint16_t>(kBdaCursorPositions + 2 * page));
  const uint16_t shape = mem.Word(kBdaSegment, kBdaCursorShape);
  const uint64_t key = mem.VideoGeneration() * 0x9E3779B97F4A7C15ull ^
                       (static_cast<uint64_t>(cursor) << 1) ^ (static_cast<uint64_t>(shape) << 17) ^
                       (static_cast<uint64_t>(mode) << 33) ^
                       (static_cast<uint64_t>(mem.Byte(kBdaSegment, kBdaColorSelect)) << 41) ^
                       (text && blink_visible ? 1 : 0) ^ (cursor_visible ? 1ull << 50 : 0);
  if (key == presented_key_) return;
  frame_held_ = !force && now - last_frame_us_ < kFrameIntervalUs;
  if (frame_held_) return;

  RgbImage image = RenderScreen(mem, *font_, blink_visible);
  if (cursor_visible) DrawTextCursor(mem, image);
  SDL_UpdateTexture(texture_, nullptr, image.pixels.data(), image.width * 3);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const PictureRect place = PlacePicture(width, height, settings_.scaling);
  SDL_SetTextureScaleMode(texture_,
                          place.whole_pixels ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{place.x, place.y, place.width, place.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  presented_key_ = key;
  last_frame_us_ = now;
}

void WindowDisplay::Turn(Machine& machine, const TurnInfo& turn) {
  // The intro's effects test the keyboard hundreds of thousands of times a
  // second; the window is asked for events at most once a millisecond.
  const int64_t now_us = RealMicros();
  if (turn.kind != PollKind::kTimer && (turn.idle || now_us - last_input_check_us_ >= 1'000)) {
    last_input_check_us_ = now_us;
    TakeEvents(machine);
  }
  if (!turn.idle || !queued_keys_.empty()) {
    KeepTime(machine);
    Present(machine, false);
    return;
  }
  // Only waiting: sleep on the window until an event, the emulated clock's
  // next tick, the next blink, or a frame the rate limit held back.
  const int64_t now = RealMicros();
  const int64_t ahead = std::max<int64_t>(0, machine.clock().Elapsed() - now);
  int64_t wait = std::min(kLongestIdleUs, ahead + machine.clock().MicrosToNextTick());
  const VideoModeInfo info = DescribeVideoMode(machine.memory().Byte(kBdaSegment, kBdaVideoMode));
  if (info.known && info.text) wait = std::min(wait, kBlinkHalfPeriodUs - now % kBlinkHalfPeriodUs);
  if (CursorShown(machine.memory(), info))
    wait = std::min(wait, kCursorBlinkHalfPeriodUs - now % kCursorBlinkHalfPeriodUs);
  if (frame_held_)
    wait = std::min(wait, std::max<int64_t>(0, last_frame_us_ + kFrameIntervalUs - now));
  WaitForEvents(machine, std::max<int64_t>(wait, 1'000));
  CatchUp(machine);
  Present(machine, false);
}

void WindowDisplay::HoldFinalScreen(Machine& machine) {
  key_since_end_ = false;
  const int64_t until = RealMicros() + kFinalScreenUs;
  while (!key_since_end_ && window_ != nullptr) {
    const int64_t left = until - RealMicros();
    if (left <= 0) break;
    Present(machine, true);
    SDL_Event event;
    const int64_t step = std::min<int64_t>(left, kCursorBlinkHalfPeriodUs);
    if (SDL_WaitEventTimeout(&event, static_cast<int>((step + 999) / 1000))) HandleEvent(event);
  }
}

void WindowDisplay::End(Machine& machine, int exit_code) {
  Present(machine, true);
  // The program's own end shows the DOS screen with its notice, as the PC
  // would before its prompt came back; a signal (a logout, a kill, the
  // second close) ends at once.
  if (exit_code < 128) HoldFinalScreen(machine);
  Close();
  // Started from a shell, the user sees the notice there too, as the
  // terminal display leaves it below the prompt.
  if (stdout_is_terminal_ && !console_text_.empty()) {
    std::fflush(stdout);
    std::string_view rest = console_text_;
    while (!rest.empty()) {
      const ssize_t n = ::write(STDOUT_FILENO, rest.data(), rest.size());
      if (n <= 0) break;
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  console_text_.clear();
}

void WindowDisplay::WriteStdout(std::string_view bytes) {
  std::fflush(stdout);
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n <= 0) break;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void WindowDisplay::ConsoleEcho(uint8_t character) {
  if (window_ == nullptr) return;
  if (character == '\r' || character == '\n' || character == '\b' || character == '\a') {
    if (character != '\a') console_text_.push_back(static_cast<char>(character));
  } else {
    console_text_ += Cp437ToUtf8(character);
  }
}

}  // namespace pc
