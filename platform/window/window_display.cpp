#include "platform/window/window_display.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "platform/host/host_io.h"
#include "platform/host/signals.h"
#include "platform/pc/internal/machine.h"
#include "platform/pc/program_end.h"
#include "platform/video/screen_reader.h"
#include "platform/video/screen_render.h"
#include "platform/window/frame_painter.h"
#include "platform/window/window_icon.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_layout.h"
#include "platform/window/x_connection_watch.h"

namespace pc {
namespace {

constexpr const char* kTitle = "lovemeter";
constexpr int64_t kFinalScreenUs = 3'000'000;
constexpr int kSmallestWidth = 320, kSmallestHeight = 240;

bool HeldCtrlOrAlt(uint16_t mods) {
  return (mods & (KMOD_CTRL | KMOD_ALT)) && !(mods & KMOD_MODE);
}

PixelTarget PixelsOf(const SDL_Surface& surface) {
  return {static_cast<uint32_t*>(surface.pixels), surface.pitch / 4, surface.w, surface.h};
}

}  // namespace

std::unique_ptr<WindowDisplay> WindowDisplay::Open(const Settings& settings, std::string* error) {
  std::unique_ptr<WindowDisplay> display(new WindowDisplay());
  if (!display->Start(settings, error)) return nullptr;
  return display;
}

bool WindowDisplay::Start(const Settings& settings, std::string* error) {
  settings_ = settings;
  sdl_ = SharedSdlLibrary(error);
  if (sdl_ == nullptr) return false;
  // Signals are the platform's: SDL must not turn them into quit events.
  sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl_->SetHint(SDL_HINT_APP_NAME, kTitle);
  // Drawn in the window's own pixels, of which only the changed parts go to
  // the desktop (on X11 through shared memory). A renderer behind them
  // redraws the whole window for every blink of the cursor: under software
  // OpenGL that kept a waiting program at 15 % of a core.
  sdl_->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (sdl_->InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open a window: ") + sdl_->GetError();
    return false;
  }
  video_started_ = true;

  SDL_Rect usable{0, 0, kWindowUnitWidth, kWindowUnitHeight};
  sdl_->GetDisplayUsableBounds(0, &usable);
  int width = 0, height = 0;
  InitialWindowSize(usable.w, usable.h, &width, &height);
  window_ = sdl_->CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    *error = std::string("cannot open a window: ") + sdl_->GetError();
    return false;
  }
  sdl_->SetWindowMinimumSize(window_, kSmallestWidth, kSmallestHeight);
  if (SDL_Surface* icon = sdl_->CreateRGBSurfaceWithFormatFrom(
          const_cast<uint32_t*>(kWindowIcon.data()), kWindowIconSize, kWindowIconSize, 32,
          kWindowIconSize * 4, SDL_PIXELFORMAT_RGB888)) {
    sdl_->SetWindowIcon(window_, icon);
    sdl_->FreeSurface(icon);
  }
  screen_surface_ =
      sdl_->CreateRGBSurfaceWithFormat(0, kRenderWidth, kRenderHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (screen_surface_ == nullptr || sdl_->GetWindowSurface(window_) == nullptr) {
    *error = std::string("cannot draw in the window: ") + sdl_->GetError();
    return false;
  }
  // Once the window stands: SDL has loaded Xlib and set its own handlers.
  x_link_.Open(window_, sdl_->GetCurrentVideoDriver());
  live_ = this;
  WatchXConnection(*sdl_, &WindowDisplay::EndAfterLostConnection);
  sdl_->StartTextInput();
  stdout_is_terminal_ = ::isatty(STDOUT_FILENO);
  return true;
}

WindowDisplay* WindowDisplay::live_ = nullptr;

WindowDisplay::~WindowDisplay() {
  Close();
  if (live_ == this) live_ = nullptr;
}

void WindowDisplay::EndAfterLostConnection() {
  // This runs inside Xlib, which may not be returned to: the program ends
  // here as when its terminal hangs up, its exit chain run and its files
  // written. That ending's unwinding stops in this frame, never crossing
  // Xlib's and SDL's C frames, and the process ends without them.
  int code = 128 + SIGHUP;
  WindowDisplay* const display = live_;
  if (display != nullptr && display->ending_) {
    // The program had ended; only its notice was in view.
    code = display->exit_code_;
    display->WriteNoticeToShell();
  } else {
    try {
      RequestProgramEnd(code);
    } catch (const ProcessEnded& end) {
      code = end.exit_code;
    } catch (...) {
      // Whatever else the ending raised: it is still a hang-up's end.
    }
  }
  std::fflush(nullptr);
  ::_exit(code);
}

void WindowDisplay::Close() {
  if (sdl_ == nullptr) return;  // SDL never loaded: nothing was opened
  if (XConnectionLost()) {
    // Freeing anything would talk to a server that is gone.
    x_link_.Forget();
    canvas_ = screen_surface_ = nullptr;
    window_ = nullptr;
    video_started_ = false;
    return;
  }
  x_link_.Close();
  if (canvas_ != nullptr) sdl_->FreeSurface(canvas_);
  if (screen_surface_ != nullptr) sdl_->FreeSurface(screen_surface_);
  if (window_ != nullptr) sdl_->DestroyWindow(window_);
  canvas_ = nullptr;
  screen_surface_ = nullptr;
  window_ = nullptr;
  if (video_started_) sdl_->QuitSubSystem(SDL_INIT_VIDEO);
  video_started_ = false;
}

void WindowDisplay::HandleEvent(const SDL_Event& event) {
  // SDL sends a key's text right after the key itself; any other event in
  // between means the text is not that key's (an input method's, a paste).
  const bool swallow_text = swallow_text_;
  swallow_text_ = false;
  switch (event.type) {
    case SDL_QUIT:
      key_since_end_ = true;
      if (ending_) break;  // only ends the wait with the notice in view
      if (showing_pictures_) {
        // The picture show has no place to ask: one close ends the
        // program as its own end does (taken up once the events are in).
        end_requested_ = true;
        break;
      }
      // The first close asks, as Esc does; a second one, with no key in
      // between, is the user insisting.
      if (++close_requests_ == 1) {
        queued_keys_.Push(keys::kEsc);
      } else {
        NoteSignal(SIGTERM);
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      const uint16_t mods = event.key.keysym.mod;
      // A modifier alone is no key: the Alt of an Alt-F4 must not count
      // as a key between two closes.
      if (IsModifierKey(key)) break;
      close_requests_ = 0;
      key_since_end_ = true;
      if (IsFullScreenToggle(key, mods)) {
        if (!event.key.repeat) ToggleFullScreen();
        swallow_text_ = true;
        break;
      }
      if (IsScreenshotKey(key, mods)) {
        if (!event.key.repeat) SaveScreenshot();
        swallow_text_ = true;
        break;
      }
      if (IsPasteKey(key, mods)) {
        Paste(sdl_->GetClipboardText);
        swallow_text_ = true;
        break;
      }
      const auto code = BiosKeyForSdlKey(key, mods);
      if (code) queued_keys_.Push(*code);
      swallow_text_ = code.has_value() || HeldCtrlOrAlt(mods);
      break;
    }
    case SDL_TEXTINPUT:
      if (swallow_text) break;
      queued_keys_.Push(BiosKeysForText(event.text.text));
      close_requests_ = 0;
      break;
    case SDL_MOUSEBUTTONUP:
      // The middle button pastes the desktop's selection, as in a terminal.
      if (event.button.button == SDL_BUTTON_MIDDLE) Paste(sdl_->GetPrimarySelectionText);
      break;
    case SDL_WINDOWEVENT:
      // A new size, or a window uncovered: the picture is drawn again.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED) {
        RedrawAll();
      }
      break;
    default:
      break;
  }
}

void WindowDisplay::Paste(char* (*clipboard_text)()) {
  close_requests_ = 0;
  if (clipboard_text == nullptr) return;  // an SDL without that selection
  char* text = clipboard_text();
  if (text == nullptr) return;
  queued_keys_.Push(BiosKeysForPaste(text), KeyOrigin::kPasted);
  sdl_->free(text);
  if (queued_keys_.TakeBell()) Bell();  // more than the form can use
}

void WindowDisplay::NoteWhatIsShown(const Memory& memory) {
  // Whether a close ends the program or asks depends on what is on the
  // screen as the events come: the picture show is in the CGA's graphics
  // modes, and only the text screen has a place for the exit question.
  const AdapterState adapter = ReadAdapterState(memory);
  showing_pictures_ = adapter.known && !adapter.text;
}

void WindowDisplay::TakeInput(Machine& machine) {
  NoteWhatIsShown(machine.memory());
  SDL_Event event;
  while (sdl_->PollEvent(&event)) HandleEvent(event);
  if (end_requested_) {
    end_requested_ = false;
    RequestProgramEnd(0);
  }
}

void WindowDisplay::WaitForEvents(Machine& machine, int64_t timeout_us) {
  if (!sdl_->HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    if (const std::optional<bool> came = x_link_.WaitForInput(timeout_us)) {
      if (*came) TakeInput(machine);
      return;
    }
  }
  const int ms = static_cast<int>(std::max<int64_t>(1, (timeout_us + 999) / 1000));
  SDL_Event event;
  if (!sdl_->WaitEventTimeout(&event, ms)) return;  // nothing came: nothing to take
  NoteWhatIsShown(machine.memory());
  HandleEvent(event);
  TakeInput(machine);
}

void WindowDisplay::ToggleFullScreen() {
  const bool full = sdl_->GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  sdl_->SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  RedrawAll();
}

void WindowDisplay::RedrawAll() {
  full_redraw_ = true;
  loop_.frames().Invalidate();  // a frame from what was shown is new to the window
}

bool WindowDisplay::BeginTurn(Machine& /*machine*/) {
  if (XConnectionLost()) return false;  // the ending runs; nothing is shown any more
  if (window_ != nullptr && screenshots_.TitleDue(loop_.Now()))
    sdl_->SetWindowTitle(window_, kTitle);
  return true;
}

void WindowDisplay::SaveScreenshot() {
  SDL_Surface* surface = sdl_->GetWindowSurface(window_);
  const int shown = surface != nullptr
                        ? PlacePicture(surface->w, surface->h, settings_.scaling).width
                        : kWindowUnitWidth;
  const std::string said = screenshots_.Save(frame_.image(), shown, loop_.Now());
  sdl_->SetWindowTitle(window_, (std::string(kTitle) + " - " + said).c_str());
}

DisplayAdapter::Drawn WindowDisplay::DrawFrame(Machine& machine, const FrameSource& wanted,
                                               int64_t now_us, bool /*force*/) {
  // The window takes every frame it is given.
  if (frame_.Update(machine.memory(), wanted, now_us, full_redraw_)) full_redraw_ = true;
  SDL_Surface* surface = sdl_->GetWindowSurface(window_);
  if (surface == nullptr) return {};
  if (!Paint(PlacePicture(surface->w, surface->h, settings_.scaling), surface)) return {};
  frame_.Shown();
  full_redraw_ = false;
  return {.outcome = Drawn::Outcome::kShown, .screen = &frame_.screen()};
}

bool WindowDisplay::Paint(const PictureRect& place, SDL_Surface* surface) {
  // Drawn straight into the window's pixels when they are 0x00RRGGBB words,
  // else into a canvas of that kind and converted on the way.
  const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
  if (!direct && (canvas_ == nullptr || canvas_->w != surface->w || canvas_->h != surface->h)) {
    if (canvas_ != nullptr) sdl_->FreeSurface(canvas_);
    canvas_ =
        sdl_->CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
    if (canvas_ == nullptr) return false;
    full_redraw_ = true;
  }
  SDL_Surface* target_surface = direct ? surface : canvas_;
  const bool smooth = place.fit == PictureFit::kSmooth;
  const bool full = full_redraw_ || smooth;
  if (sdl_->LockSurface(target_surface) != 0) return false;
  std::vector<Box> painted =
      painter_.Paint(frame_.image(), frame_.changed(), place, PixelsOf(*target_surface), full);
  sdl_->UnlockSurface(target_surface);
  if (smooth) {
    // Filtered: the picture stretched with linear interpolation, black around.
    sdl_->LockSurface(screen_surface_);
    CopyPixelWords(frame_.image(), PixelsOf(*screen_surface_));
    sdl_->UnlockSurface(screen_surface_);
    sdl_->FillRect(target_surface, nullptr, 0);
    SDL_Rect to{place.x, place.y, place.width, place.height};
    sdl_->SoftStretchLinear(screen_surface_, nullptr, target_surface, &to);
  }
  if (full) painted = {{0, 0, surface->w, surface->h}};
  if (painted.empty()) return true;
  std::vector<SDL_Rect> rects;
  for (const Box& b : painted) {
    SDL_Rect r{b.x, b.y, b.width, b.height};
    if (!direct) {
      SDL_Rect to = r;
      sdl_->UpperBlit(canvas_, &r, surface, &to);
    }
    rects.push_back(r);
  }
  if (x_link_.Put(*surface, rects)) return true;
  return sdl_->UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
}

void WindowDisplay::HoldFinalScreen(Machine& machine) {
  key_since_end_ = false;
  const int64_t until = loop_.Now() + kFinalScreenUs;
  while (!key_since_end_ && window_ != nullptr) {
    const int64_t left = until - loop_.Now();
    if (left <= 0) break;
    loop_.Present(machine, true);
    SDL_Event event;
    const int64_t step = std::min<int64_t>(left, kCgaCursorBlinkHalfPeriodMicros);
    if (sdl_->WaitEventTimeout(&event, static_cast<int>((step + 999) / 1000))) HandleEvent(event);
  }
}

void WindowDisplay::End(Machine& machine, int exit_code) {
  ending_ = true;
  exit_code_ = exit_code;
  if (!XConnectionLost()) {
    loop_.Present(machine, true);
    // The program's own end shows the DOS screen with its notice, as the PC
    // would before its prompt came back; a signal (a logout, a kill, the
    // second close) ends at once.
    if (exit_code < 128) HoldFinalScreen(machine);
  }
  Close();
  WriteNoticeToShell();
}

void WindowDisplay::WriteNoticeToShell() {
  // Started from a shell, the user sees the notice there too, as the
  // terminal display leaves it below the prompt.
  if (stdout_is_terminal_ && !console_.empty()) {
    std::fflush(stdout);
    for (const ConsoleTranscript::Segment& segment : console_.segments()) {
      WriteAll(STDOUT_FILENO, ConsoleTranscript::ForTerminal(segment.bytes));
    }
  }
  console_.clear();
}

void WindowDisplay::WriteStdout(std::string_view bytes) {
  std::fflush(stdout);
  WriteAll(STDOUT_FILENO, bytes);
}

void WindowDisplay::ConsoleEcho(uint8_t character) {
  if (window_ != nullptr) console_.Console(character);
}

}  // namespace pc
