// The window display as a user meets it: the program in a window on a
// virtual X server, keys typed with xdotool, and what the window shows read
// back and scaled down to the emulated screen, which must be the headless
// driver's picture of the same moment, pixel for pixel.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <thread>

#include "platform/video/png_writer.h"
#include "platform/window/sharp_scaler.h"
#include "platform/window/window_layout.h"
#include "tests/platform/window/png_read.h"
#include "tests/platform/window/x_session.h"
#include "tests/program/run_lovemeter.h"

namespace lmtest {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kClock = "2025-02-14 10:00:00";
// The headless pictures are taken once a second over this long, so that
// one of them has the clock the window shows when it is read.
constexpr int kSeconds = 30;

// The emulated screen in a window picture: each screen pixel read at the
// middle of the block of window pixels it became.
pc::RgbImage ScreenPixels(const pc::RgbImage& shot, const pc::PictureRect& place) {
  pc::RgbImage screen{pc::kRenderWidth, pc::kRenderHeight,
                      std::vector<pc::Rgb>(pc::kRenderWidth * pc::kRenderHeight)};
  for (int y = 0; y < pc::kRenderHeight; ++y) {
    const int wy = place.y + (2 * y + 1) * place.height / (2 * pc::kRenderHeight);
    for (int x = 0; x < pc::kRenderWidth; ++x) {
      const int wx = place.x + (2 * x + 1) * place.width / (2 * pc::kRenderWidth);
      screen.At(x, y) = shot.pixels[static_cast<std::size_t>(wy * shot.width + wx)];
    }
  }
  return screen;
}

bool BlackAround(const pc::RgbImage& shot, const pc::PictureRect& place) {
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const bool inside =
          x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
      if (!inside && !(shot.pixels[static_cast<std::size_t>(y * shot.width + x)] == pc::Rgb{}))
        return false;
    }
  }
  return true;
}

// The window picture the sharp scaling makes of a screen picture.
pc::RgbImage SharpWindow(const pc::RgbImage& picture, int width, int height,
                         const pc::PictureRect& place) {
  std::vector<uint32_t> words(static_cast<std::size_t>(width * height));
  pc::SharpScaler().PaintAll(picture, place, {words.data(), width, width, height});
  pc::RgbImage window{width, height, std::vector<pc::Rgb>(words.size())};
  for (std::size_t i = 0; i < words.size(); ++i) {
    window.pixels[i] = {static_cast<uint8_t>(words[i] >> 16), static_cast<uint8_t>(words[i] >> 8),
                        static_cast<uint8_t>(words[i])};
  }
  return window;
}

bool NotBlack(const pc::Rgb& c) {
  return !(c == pc::Rgb{});
}

class WindowRun : public ProgramTest {
 protected:
  void SetUp() override {
    x_ = std::make_unique<XSession>(std::vector<int>{91, 93, 95, 97, 99});
    if (!x_->ok()) GTEST_SKIP() << "no X server for the window display: " << x_->error();
  }

  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // The headless run's pictures: the name's stem, then its number.
  std::vector<pc::RgbImage> Pictures(const std::string& stem, int count) {
    std::vector<pc::RgbImage> pictures;
    for (int i = 0; i < count; ++i) {
      auto picture = ReadPng((dir_ / (stem + std::to_string(i) + ".png")).string());
      EXPECT_TRUE(picture.has_value()) << stem << i;
      if (picture) pictures.push_back(std::move(*picture));
    }
    return pictures;
  }

  // Chosen by LOVEMETER_DISPLAY; or as a desktop launcher starts it: no
  // terminal, no choice made.
  void StartWindow(bool as_launcher = false, const std::map<std::string, std::string>& env = {},
                   const std::vector<std::string>& args = {}) {
    const std::string display = x_->name();
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(dir_.c_str()) != 0) ::_exit(126);
      ::setenv("DISPLAY", display.c_str(), 1);
      if (as_launcher) {
        ::setsid();  // no controlling terminal
        ::unsetenv("LOVEMETER_DISPLAY");
      } else {
        ::setenv("LOVEMETER_DISPLAY", "window", 1);
      }
      ::setenv("LOVEMETER_CLOCK", kClock, 1);
      ::unsetenv("LOVEMETER_SCALING");
      for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
      ::unsetenv("WAYLAND_DISPLAY");
      // Under the sanitizers: what the desktop's libraries keep is theirs.
      ::setenv("LSAN_OPTIONS", "print_suppressions=0:suppressions=" LOVEMETER_LSAN_SUPPRESSIONS, 1);
      const int out = ::open((dir_ / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int null = ::open("/dev/null", O_RDONLY);
      ::dup2(null, 0);
      ::dup2(out, 1);
      ::dup2(out, 2);
      std::vector<char*> argv = {const_cast<char*>(LOVEMETER_BINARY)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(LOVEMETER_BINARY, argv.data());
      ::_exit(127);
    }
    window_ = x_->WaitForWindow("lovemeter", 10'000);
    ASSERT_NE(window_, 0ul) << ReadAll(dir_ / "out.txt");
  }

  pc::PictureRect Place() {
    int width = 0, height = 0;
    EXPECT_TRUE(x_->WindowSize(window_, &width, &height));
    return pc::PlacePicture(width, height, scaling_);
  }

  // Reads the window until it shows one of the pictures (blinking text and
  // the cursor come and go); the index of the one it showed, or -1 with a
  // failure and the last picture kept for a look. With
  // LOVEMETER_WINDOW_SHOTS set to a directory, the matching window picture
  // is written there as window-NAME.png (the README's screenshot comes from here).
  // Long enough for a busy two-core machine, where the program shares them
  // with this test's own work (the sharp pictures for each window size).
  int WaitForPicture(const std::vector<pc::RgbImage>& pictures, const std::string& name,
                     int timeout_ms = 15'000) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    pc::RgbImage screen;
    std::map<std::size_t, pc::RgbImage> scaled;  // the sharp pictures, for the window's size
    pc::PictureRect scaled_for;
    while (Clock::now() < end) {
      const pc::PictureRect place = Place();
      const pc::RgbImage shot = x_->Capture(window_);
      if (shot.width > 0) {
        screen = ScreenPixels(shot, place);
        if (!(place == scaled_for)) scaled.clear();
        scaled_for = place;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
          if (place.fit == pc::PictureFit::kSharp) {
            // Every window pixel as the sharp scaling paints the picture.
            if (!scaled.contains(i)) {
              scaled[i] = SharpWindow(pictures[i], shot.width, shot.height, place);
            }
            if (shot.pixels != scaled[i].pixels) continue;
          } else if (screen.pixels != pictures[i].pixels) {
            continue;
          }
          EXPECT_TRUE(BlackAround(shot, place)) << name;
          if (const char* dir = std::getenv("LOVEMETER_WINDOW_SHOTS")) {
            std::string error;
            EXPECT_TRUE(pc::WritePng(std::string(dir) + "/window-" + name + ".png", shot, &error))
                << error;
          }
          return static_cast<int>(i);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    std::string error;
    const auto path = fs::temp_directory_path() / ("lovemeter_window_" + name + ".png");
    pc::WritePng(path.string(), screen, &error);
    ADD_FAILURE() << "the window never showed the headless picture of " << name
                  << "; what it showed last is in " << path;
    return -1;
  }

  // The picture show, then Enter, until the form takes keys: the show's
  // last wait (two seconds) runs out and the keys typed during it are
  // dropped.
  void PastTheShow(const std::vector<pc::RgbImage>& show) {
    ASSERT_TRUE(x_->Xdotool({"windowfocus", "--sync", std::to_string(window_)}));
    WaitForPicture(show, "show", 8'000);
    Keys({"Return"});
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  }

  // The headless picture of the show's first picture standing complete
  // (from 1.5 s to 3.2 s); taken before the window starts, which shares the
  // directory's output file.
  std::vector<pc::RgbImage> ShowPicture() {
    EXPECT_EQ(Lovemeter("wait:1600ms png:show0.png", {}, {{"LOVEMETER_CLOCK", kClock}}).exit_code,
              3);
    return Pictures("show", 1);
  }

  // The screens the window shows over a while: the cursor blinks.
  std::vector<pc::RgbImage> Screens(int ms) {
    std::vector<pc::RgbImage> seen;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      const pc::RgbImage screen = ScreenPixels(x_->Capture(window_), Place());
      if (std::none_of(seen.begin(), seen.end(),
                       [&](const pc::RgbImage& s) { return s.pixels == screen.pixels; })) {
        seen.push_back(screen);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return seen;
  }

  // Puts the text on the desktop's selection ("clipboard" or "primary").
  bool Offer(const std::string& selection, const std::string& text) {
    const fs::path file = dir_ / (selection + ".txt");
    std::ofstream(file, std::ios::binary) << text;
    return x_->OfferSelection(selection, file.string());
  }

  // The cursor blinks over the picture: some reading of the window differs
  // from one of the pictures (the clock runs on) only in the cursor's cell,
  // on the cell's lowest four rows (the CGA's underline shape), all in one
  // colour.
  void ExpectCursorAt(const std::vector<pc::RgbImage>& pictures, int column, int row) {
    const auto end = Clock::now() + std::chrono::milliseconds(2'000);
    while (Clock::now() < end) {
      const pc::RgbImage screen = ScreenPixels(x_->Capture(window_), Place());
      for (const pc::RgbImage& picture : pictures) {
        if (screen.pixels == picture.pixels) break;  // the cursor's dark phase
        bool only_cursor = true, cursor_differs = false;
        std::optional<pc::Rgb> color;
        for (int y = 0; y < pc::kRenderHeight && only_cursor; ++y) {
          for (int x = 0; x < pc::kRenderWidth; ++x) {
            const auto at = static_cast<std::size_t>(y * pc::kRenderWidth + x);
            if (x / 8 == column && y / 16 == row && y % 16 >= 12) {
              if (color && !(*color == screen.pixels[at])) only_cursor = false;
              color = screen.pixels[at];
              cursor_differs = cursor_differs || !(screen.pixels[at] == picture.pixels[at]);
            } else if (!(screen.pixels[at] == picture.pixels[at])) {
              only_cursor = false;
            }
          }
        }
        if (only_cursor && cursor_differs) return;
      }
    }
    ADD_FAILURE() << "no cursor at column " << column << ", row " << row;
  }

  void Keys(const std::vector<std::string>& keys) {
    for (const auto& key : keys) {
      ASSERT_TRUE(x_->Xdotool({"key", "--delay", "40", key})) << key;
    }
  }
  void Type(const std::string& text) { ASSERT_TRUE(x_->Xdotool({"type", "--delay", "40", text})); }

  // The exit status, waiting up to timeout_ms; -1 when it is still running.
  int WaitForExit(int timeout_ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < end) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

  std::unique_ptr<XSession> x_;
  pc::WindowScaling scaling_ = pc::WindowScaling::kSharp;  // the run's LOVEMETER_SCALING
  pid_t pid_ = -1;
  unsigned long window_ = 0;
};

std::string EverySecond(const std::string& stem) {
  std::string script;
  for (int i = 0; i < kSeconds; ++i) script += " png:" + stem + std::to_string(i) + ".png wait:1s";
  return script + " ";
}

TEST_F(WindowRun, ShowsWhatTheHeadlessPicturesShowAndClosesAsAsked) {
  // The first picture stands complete from 1.5 s to 3.2 s of the show.
  // Enter ends the show; the form comes up a moment later.
  const std::string show_script = "wait:1600ms png:show0.png ";
  const std::string result_script = show_script + "Enter wait:1s \"ROMEO\" Enter \"JULIET\" Enter";
  const std::string help_script = result_script + " Space F1";
  const std::string question_script = help_script + " Esc Esc";
  // One run for each screen, so that each one's pictures start at the
  // earliest moment the window can show it.
  for (const auto& [keys, stem] :
       {std::pair{result_script, "result"}, std::pair{help_script, "help"},
        std::pair{question_script, "question"}}) {
    const Outcome headless = Lovemeter(keys + EverySecond(stem), {}, {{"LOVEMETER_CLOCK", kClock}});
    ASSERT_EQ(headless.exit_code, 3) << headless.err;
  }
  const auto show = Pictures("show", 1);
  const auto result = Pictures("result", kSeconds);
  const auto help = Pictures("help", kSeconds);
  const auto question = Pictures("question", kSeconds);
  ASSERT_EQ(question.size(), static_cast<std::size_t>(kSeconds));

  // Whole-pixel blocks alone: the setting for a picture never resampled.
  scaling_ = pc::WindowScaling::kWhole;
  StartWindow(false, {{"LOVEMETER_SCALING", "whole"}});
  ASSERT_TRUE(x_->Xdotool({"windowfocus", "--sync", std::to_string(window_)}));
  WaitForPicture(show, "show", 8'000);
  Keys({"Return"});
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  Type("ROMEO");
  Keys({"Return"});
  Type("JULIET");
  Keys({"Return"});
  const int result_at = WaitForPicture(result, "result");
  // The result box leaves the cursor at its column 62, row 21 (from 1).
  if (result_at >= 0) ExpectCursorAt(result, 61, 20);

  // A larger window: the picture stays at its largest whole size, centred,
  // black around it.
  ASSERT_TRUE(x_->Xdotool({"windowmove", "--sync", std::to_string(window_), "0", "0"}));
  ASSERT_TRUE(x_->Xdotool({"windowsize", "--sync", std::to_string(window_), "1500", "1000"}));
  Keys({"space", "F1"});
  WaitForPicture(help, "help");
  EXPECT_EQ(Place().x, 110);

  // The close button asks as Esc does; a second one ends the program as
  // SIGTERM does.
  Keys({"Escape"});
  ASSERT_TRUE(x_->RequestClose(window_));
  WaitForPicture(question, "question");
  EXPECT_EQ(WaitForExit(300), -1);
  ASSERT_TRUE(x_->RequestClose(window_));
  EXPECT_EQ(WaitForExit(5'000), 128 + SIGTERM) << ReadAll(dir_ / "out.txt");
}

}  // namespace
}  // namespace lmtest

namespace lmtest {
namespace {

TEST_F(WindowRun, EndsWithTheNoticeInViewAfterTheExitQuestionOrOneCloseDuringTheShow) {
  const auto show = ShowPicture();
  StartWindow();
  ASSERT_TRUE(x_->Xdotool({"windowfocus", "--sync", std::to_string(window_)}));
  WaitForPicture(show, "show", 8'000);
  Keys({"Return"});
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  Keys({"Escape", "y"});
  // The DOS screen with the notice stays up for a moment...
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::vector<pc::RgbImage> notice = Screens(700);
  EXPECT_EQ(WaitForExit(100), -1);
  EXPECT_NE(x_->WaitForWindow("lovemeter", 100), 0ul);
  // ...and a key closes it before its time is up; the program's own end
  // is a success.
  Keys({"space"});
  EXPECT_EQ(WaitForExit(1'500), 0);
  ASSERT_FALSE(notice.empty());
  ASSERT_TRUE(std::all_of(notice.begin(), notice.end(), [&](const pc::RgbImage& screen) {
    return screen.pixels != show[0].pixels;
  }));

  // The picture show has no place to ask: one close ends the program the
  // same way, the notice in view, a success.
  StartWindow();
  WaitForPicture(show, "show", 8'000);
  ASSERT_TRUE(x_->RequestClose(window_));
  WaitForPicture(notice, "notice", 3'000);
  EXPECT_EQ(WaitForExit(5'000), 0) << ReadAll(dir_ / "out.txt");
}

TEST_F(WindowRun, IsTheDisplayOfAProgramStartedFromTheDesktop) {
  const auto show = ShowPicture();
  StartWindow(/*as_launcher=*/true);
  PastTheShow(show);
  // On the text screen, closed twice without a key between: the end
  // SIGTERM gives.
  ASSERT_TRUE(x_->RequestClose(window_));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(x_->RequestClose(window_));
  EXPECT_EQ(WaitForExit(5'000), 128 + SIGTERM) << ReadAll(dir_ / "out.txt");
}

}  // namespace
}  // namespace lmtest

namespace lmtest {
namespace {

TEST_F(WindowRun, TakesPastedNamesAndFillsAWindowOfAnySize) {
  if (::access("/usr/bin/xclip", X_OK) != 0) GTEST_SKIP() << "no xclip (Debian package xclip)";
  const std::string keys = "wait:1600ms Enter wait:1s \"ROMEO\" Enter \"JULIET\" Enter";
  ASSERT_EQ(Lovemeter(keys + EverySecond("result"), {}, {{"LOVEMETER_CLOCK", kClock}}).exit_code,
            3);
  const auto result = Pictures("result", kSeconds);
  ASSERT_EQ(result.size(), static_cast<std::size_t>(kSeconds));
  const auto show = ShowPicture();

  StartWindow();
  PastTheShow(show);
  // One name from the clipboard with Ctrl-V, its line end an Enter; the
  // other from the primary selection with the middle button.
  ASSERT_TRUE(Offer("clipboard", "ROMEO\r\n"));
  Keys({"ctrl+v"});
  ASSERT_TRUE(Offer("primary", "JULIET\n"));
  ASSERT_TRUE(
      x_->Xdotool({"mousemove", "--window", std::to_string(window_), "100", "100", "click", "2"}));
  WaitForPicture(result, "result");

  // Between whole sizes the window is filled at 4:3, sharply scaled.
  ASSERT_TRUE(x_->Xdotool({"windowmove", "--sync", std::to_string(window_), "0", "0"}));
  ASSERT_TRUE(x_->Xdotool({"windowsize", "--sync", std::to_string(window_), "1000", "1000"}));
  EXPECT_EQ(Place(), (pc::PictureRect{0, 125, 1000, 750, pc::PictureFit::kSharp}));
  WaitForPicture(result, "result-1000x1000");
  // The screen's top row (grey) spans the window's width.
  const pc::RgbImage shot = x_->Capture(window_);
  ASSERT_EQ(shot.width, 1000);
  const int row = Place().y + 4;
  int left = shot.width, right = -1;
  for (int x = 0; x < shot.width; ++x) {
    if (NotBlack(shot.At(x, row))) {
      left = std::min(left, x);
      right = x;
    }
  }
  EXPECT_LE(left, 2);
  EXPECT_GE(right, 997);
}

TEST_F(WindowRun, AfterALongPasteEscAndYEndTheProgramAtOnce) {
  // More than the form can use is dropped, not typed for minutes (200,000
  // keys were a minute and a half). The desktop's selection passes no more
  // than some hundred kilobytes to the window.
  if (::access("/usr/bin/xclip", X_OK) != 0) GTEST_SKIP() << "no xclip (Debian package xclip)";
  const auto show = ShowPicture();
  StartWindow();
  PastTheShow(show);
  ASSERT_TRUE(Offer("clipboard", std::string(200000, 'A')));
  Keys({"ctrl+v"});
  const auto pasted = Clock::now();
  Keys({"Escape"});
  Type("y");
  EXPECT_EQ(WaitForExit(10'000), 0);
  // About a second on a quiet machine; ten for a busy one.
  EXPECT_LT(Clock::now() - pasted, std::chrono::seconds(10));
}

}  // namespace
}  // namespace lmtest

namespace lmtest {
namespace {

TEST_F(WindowRun, EndsAsAHangUpWithTheLogOnDiskWhenTheXServerIsGone) {
  const auto show = ShowPicture();
  StartWindow(false, {}, {"cinta.log"});
  PastTheShow(show);
  Type("ROMEO");
  Keys({"Return"});
  Type("JULIET");
  Keys({"Return"});
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  x_->KillServer();
  EXPECT_EQ(WaitForExit(5'000), 128 + SIGHUP) << ReadAll(dir_ / "out.txt");
  const std::string log = ReadAll(dir_ / "cinta.log");
  EXPECT_NE(log.find("ROMEO"), std::string::npos) << log;
  EXPECT_NE(log.find("JULIET"), std::string::npos) << log;
}

}  // namespace
}  // namespace lmtest

namespace lmtest {
namespace {

// The share of pixels below the clock's row (which runs on) that two
// pictures have alike.
double AlikeBelowTheClock(const pc::RgbImage& a, const pc::RgbImage& b) {
  int alike = 0, all = 0;
  for (int y = 16; y < pc::kRenderHeight; ++y) {
    for (int x = 0; x < pc::kRenderWidth; ++x, ++all) alike += a.At(x, y) == b.At(x, y);
  }
  return static_cast<double>(alike) / all;
}

TEST_F(WindowRun, KeepsTheShowsPaceEnterDuringAnEffectReachesTheFormOnTime) {
  // Enter stops the first effect; the show's pause of 38 ticks (2.09 s)
  // follows, then the form: as on the modelled PC, and as in a terminal.
  ASSERT_EQ(Lovemeter("wait:700ms Enter wait:4s png:form.png", {}, {{"LOVEMETER_CLOCK", kClock}})
                .exit_code,
            3);
  const auto picture = ReadPng((dir_ / "form.png").string());
  ASSERT_TRUE(picture.has_value());
  StartWindow();
  ASSERT_TRUE(x_->Xdotool({"windowfocus", "--sync", std::to_string(window_)}));
  // The first effect draws the title card over the first 1.35 s of the show.
  const auto shown_by = Clock::now() + std::chrono::seconds(8);
  while (Clock::now() < shown_by) {
    const pc::RgbImage screen = ScreenPixels(x_->Capture(window_), Place());
    if (std::any_of(screen.pixels.begin(), screen.pixels.end(),
                    [](const pc::Rgb& c) { return !(c == pc::Rgb{}); }))
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  const auto enter_at = Clock::now();
  Keys({"Return"});
  double seconds = -1;
  while (Clock::now() < enter_at + std::chrono::seconds(8)) {
    const pc::RgbImage screen = ScreenPixels(x_->Capture(window_), Place());
    if (AlikeBelowTheClock(screen, *picture) > 0.99) {
      seconds = std::chrono::duration<double>(Clock::now() - enter_at).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::printf("Enter during the first effect to the form: %.3f s\n", seconds);
  // Bounds for a busy machine: a stall's catch-up may take up to
  // pacing::kMostBehindUs (0.25 s) off the pause, and a loaded host may be
  // late to show the form; a pause skipped or halved (1.05 s), or doubled
  // (4.18 s), still falls outside.
  EXPECT_GE(seconds, 1.75) << "the form came before the show's pause was over";
  EXPECT_LE(seconds, 3.5) << "the show's pause took " << seconds << " s (2.09 s on the PC)";
}

}  // namespace
}  // namespace lmtest

namespace lmtest {
namespace {

TEST_F(WindowRun, AltF4TwiceAtTheFormEndsTheProgramAsTwoClosesDo) {
  const auto show = ShowPicture();
  // Alt-F4 reaches the program as a press of Alt alone, the window manager
  // taking the F4 and asking the window to close. Without openbox the same
  // events are made by hand.
  const bool managed = x_->StartWindowManager();
  StartWindow();
  PastTheShow(show);
  const auto alt_f4 = [&] {
    if (managed) {
      ASSERT_TRUE(x_->Xdotool({"key", "alt+F4"}));
    } else {
      ASSERT_TRUE(x_->Xdotool({"keydown", "Alt_L"}));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ASSERT_TRUE(x_->RequestClose(window_));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ASSERT_TRUE(x_->Xdotool({"keyup", "Alt_L"}));
    }
  };
  alt_f4();  // the exit question
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(WaitForExit(100), -1);
  alt_f4();  // insisting: the end SIGTERM gives
  EXPECT_EQ(WaitForExit(5'000), 128 + SIGTERM) << ReadAll(dir_ / "out.txt");
}

}  // namespace
}  // namespace lmtest

namespace lmtest {
namespace {

// Two screens alike but for the text cursor in one of them: the lowest four
// rows of its cell (the CGA's underline shape), all in one colour.
bool AlikeButTheCursor(const pc::RgbImage& screen, const pc::RgbImage& picture, int column,
                       int row) {
  std::optional<pc::Rgb> cursor;
  for (int y = 0; y < pc::kRenderHeight; ++y) {
    for (int x = 0; x < pc::kRenderWidth; ++x) {
      if (x / 8 == column && y / 16 == row && y % 16 >= 12) {
        if (cursor && !(*cursor == screen.At(x, y)) && !(screen.At(x, y) == picture.At(x, y))) {
          return false;
        }
        if (!(screen.At(x, y) == picture.At(x, y))) cursor = screen.At(x, y);
      } else if (!(screen.At(x, y) == picture.At(x, y))) {
        return false;
      }
    }
  }
  return true;
}

TEST_F(WindowRun, CtrlF5SavesTheScreenAsTheWindowShowsItInThePicturesFolder) {
  const std::string keys = "wait:1600ms Enter wait:1s \"ROMEO\" Enter \"JULIET\" Enter";
  ASSERT_EQ(Lovemeter(keys + EverySecond("result"), {}, {{"LOVEMETER_CLOCK", kClock}}).exit_code,
            3);
  const auto result = Pictures("result", kSeconds);
  ASSERT_EQ(result.size(), static_cast<std::size_t>(kSeconds));
  const auto show = ShowPicture();
  const fs::path pictures = dir_ / "home" / "Pictures";
  fs::create_directories(pictures);

  StartWindow(false, {{"HOME", (dir_ / "home").string()}, {"XDG_CONFIG_HOME", ""}});
  PastTheShow(show);
  Type("ROMEO");
  Keys({"Return"});
  Type("JULIET");
  Keys({"Return"});
  ASSERT_GE(WaitForPicture(result, "result"), 0);
  // Until one shows the result box whole, each a moment after the one
  // before: pictures of one second have names of their own.
  std::vector<fs::path> saved;
  std::set<fs::path> known;
  int alike = 0;
  for (int shot = 1; shot <= 10 && alike == 0; ++shot) {
    Keys({"ctrl+F5"});
    const auto saved_by = Clock::now() + std::chrono::seconds(10);
    while (saved.size() < static_cast<std::size_t>(shot) && Clock::now() < saved_by) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      saved.clear();
      for (const auto& entry : fs::directory_iterator(pictures)) saved.push_back(entry.path());
    }
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(shot))
        << "a picture not saved, or over another";
    const fs::path path = *std::find_if(saved.begin(), saved.end(),
                                        [&](const fs::path& p) { return !known.contains(p); });
    known.insert(path);
    EXPECT_TRUE(path.filename().string().starts_with("lovemeter-")) << path;
    EXPECT_EQ(path.extension(), ".png") << path;
    const auto picture = ReadPng(path.string());
    ASSERT_TRUE(picture.has_value()) << path;
    EXPECT_GE(picture->width, 640) << path;
    EXPECT_EQ(picture->width * 3, picture->height * 4) << path;
    // The result box as the headless picture has it (the cursor, where the
    // window showed it, aside), scaled as the window scales it. The
    // percentage blinks: a picture of its dark phase is taken again.
    const pc::PictureRect whole{0, 0, picture->width, picture->height, pc::PictureFit::kSharp};
    const pc::RgbImage screen = ScreenPixels(*picture, whole);
    if (std::any_of(result.begin(), result.end(), [&](const pc::RgbImage& candidate) {
          return AlikeButTheCursor(screen, candidate, 61, 20);
        })) {
      EXPECT_EQ(picture->pixels, SharpWindow(screen, picture->width, picture->height, whole).pixels)
          << path;
      ++alike;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + 70 * shot));
  }
  EXPECT_GE(alike, 1) << "no saved picture shows the result box as the headless picture does";
  const std::string title = x_->Title(window_);
  EXPECT_TRUE(title.starts_with("lovemeter - picture saved: " + pictures.string() + "/lovemeter-"))
      << title;

  // The title says so for a moment, then is the window's own again.
  const auto end = Clock::now() + std::chrono::seconds(8);
  while (Clock::now() < end && x_->Title(window_) != "lovemeter") {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(x_->Title(window_), "lovemeter");
}

}  // namespace
}  // namespace lmtest

namespace lmtest {
namespace {

TEST_F(WindowRun, AWindowOnePixelWideOrHighIsShownDuringTheShowAndAtTheForm) {
  StartWindow();
  ASSERT_TRUE(x_->Xdotool({"windowfocus", "--sync", std::to_string(window_)}));
  const auto resize_through = [&](const char* when) {
    for (const auto& [width, height] :
         {std::pair{"1", "1"}, std::pair{"3", "1"}, std::pair{"1", "300"}, std::pair{"300", "1"}}) {
      ASSERT_TRUE(x_->Xdotool({"windowsize", "--sync", std::to_string(window_), width, height}));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      ASSERT_EQ(WaitForExit(0), -1)
          << when << " at " << width << "x" << height << ": " << ReadAll(dir_ / "out.txt");
    }
    ASSERT_TRUE(x_->Xdotool({"windowsize", "--sync", std::to_string(window_), "640", "480"}));
  };
  resize_through("during the show");
  Keys({"Return"});
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  resize_through("at the form");
  Keys({"Escape", "y"});
  EXPECT_EQ(WaitForExit(8'000), 0) << ReadAll(dir_ / "out.txt");
}

}  // namespace
}  // namespace lmtest
