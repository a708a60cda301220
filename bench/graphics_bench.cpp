// The picture show on a terminal that answers like a sixel terminal, like a
// kitty terminal, or nothing (mosaics), at 80x25 and at 250x80, read as
// fast as it comes and (at 80x25) by a slow terminal: bytes a second, frames
// a second and the program's CPU while the effects run, and each effect's
// duration beside the modelled PC's, with the targets.
//
//   graphics_bench path/to/lovemeter [slow bytes per second] [mosaic|sixel|kitty]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "intro/picture_store.h"
#include "intro/transition_effects.h"
#include "platform/pc/bios/bios_video.h"
#include "platform/pc/internal/machine.h"
#include "platform/terminal/mosaic_writer.h"
#include "platform/video/screen_reader.h"
#include "platform/video/screen_render.h"
#include "support/heap.h"
#include "tests/platform/terminal/fake_terminal.h"

namespace {

using fake_terminal::Answers;
using fake_terminal::Clock;
using fake_terminal::FakeTerminal;

constexpr int kEffects = 10;
// Between two effects the picture stands still for about two seconds; an
// effect's own pauses are shorter.
constexpr double kStillGap = 1.8;

// Watches video memory once per refresh of emulated time, as a monitor
// would: the first and last change of an effect are what a terminal can see.
class ChangeWatcher : public pc::Display {
 public:
  void Turn(pc::Machine& machine, const pc::TurnInfo&) override {
    while (machine.clock().Elapsed() >= next_frame_) {
      const auto video = machine.memory().Bytes(pc::kColorSegment, 0, 16384);
      std::string now(reinterpret_cast<const char*>(video.data()), video.size());
      if (now != last_) {
        if (first_change_ < 0) first_change_ = next_frame_;
        last_change_ = next_frame_;
        last_ = std::move(now);
        // What a mosaic shows of the change: a sliver of a cell may not move it.
        pc::RenderPicture(pc::ReadActiveScreen(machine.memory()), image_);
        if (!mosaic_.Draw(image_, pc::PlaceMosaic({80, 25, 0, 0})).empty()) {
          if (first_mosaic_change_ < 0) first_mosaic_change_ = next_frame_;
          last_mosaic_change_ = next_frame_;
        }
        if (!large_.Draw(image_, pc::PlaceMosaic({250, 80, 0, 0})).empty()) {
          if (first_large_change_ < 0) first_large_change_ = next_frame_;
          last_large_change_ = next_frame_;
        }
      }
      next_frame_ += kFrameMicros;
    }
  }
  void End(pc::Machine&, int) override {}
  void WriteStdout(std::string_view) override {}
  // The screen as it stands when the effect starts is no change.
  void Reset(pc::Machine& machine) {
    next_frame_ = machine.clock().Elapsed();
    const auto video = machine.memory().Bytes(pc::kColorSegment, 0, 16384);
    last_.assign(reinterpret_cast<const char*>(video.data()), video.size());
    pc::RenderPicture(pc::ReadActiveScreen(machine.memory()), image_);
    mosaic_.Draw(image_, pc::PlaceMosaic({80, 25, 0, 0}));
    large_.Draw(image_, pc::PlaceMosaic({250, 80, 0, 0}));
    first_change_ = last_change_ = first_mosaic_change_ = last_mosaic_change_ = -1;
    first_large_change_ = last_large_change_ = -1;
  }
  double VisibleSeconds() const { return static_cast<double>(last_change_ - first_change_) / 1e6; }
  double MosaicSeconds() const {
    return static_cast<double>(last_mosaic_change_ - first_mosaic_change_) / 1e6;
  }
  double LargeMosaicSeconds() const {
    return static_cast<double>(last_large_change_ - first_large_change_) / 1e6;
  }

 private:
  static constexpr int64_t kFrameMicros = 16'689;
  std::string last_;
  int64_t next_frame_ = 0, first_change_ = -1, last_change_ = -1;
  int64_t first_mosaic_change_ = -1, last_mosaic_change_ = -1;
  int64_t first_large_change_ = -1, last_large_change_ = -1;
  pc::MosaicWriter mosaic_{pc::WriterOptions{}};
  pc::MosaicWriter large_{pc::WriterOptions{}};
  pc::RgbImage image_;
};

struct Modelled {
  std::vector<double> whole;    // each effect's emulated duration, as intro_bench has it
  std::vector<double> visible;  // from its first to its last change on the screen
  std::vector<double> mosaic;   // the same, as mosaics show it
  std::vector<double> large;    // as mosaics show it at 250x80
};

Modelled ModelledDurations() {
  pc::Settings settings;
  settings.display = pc::DisplayKind::kHeadless;
  settings.clock_origin = pc::LocalMicrosFromCivil(1998, 1, 5, 10, 0, 0);
  auto display = std::make_unique<ChangeWatcher>();
  ChangeWatcher* watcher = display.get();
  pc::Machine machine(settings, std::move(display));
  lm::PictureBuffer = lm::ReserveBlock(lm::kPictureBytes);
  lm::OffsetTable = reinterpret_cast<uint16_t*>(lm::ReserveBlock(lm::kOffsetTableBytes));
  pc::bios::SetVideoMode(4);
  lm::BuildOffsetTable();
  Modelled out;
  for (int effect = 0; effect < kEffects; ++effect) {
    lm::UnpackPicture(1 + effect % 3);
    const int64_t start = machine.clock().Elapsed();
    watcher->Reset(machine);
    lm::RunEffect(effect);
    out.whole.push_back(static_cast<double>(machine.clock().Elapsed() - start) / 1e6);
    out.visible.push_back(watcher->VisibleSeconds());
    out.mosaic.push_back(watcher->MosaicSeconds());
    out.large.push_back(watcher->LargeMosaicSeconds());
  }
  return out;
}

// The display sends a picture at most every other CGA refresh.
constexpr double kPictureInterval = 2 * 16'689 / 1e6;

// How many bytes a pseudo-terminal takes before a writer must wait.
std::size_t PtyCapacity() {
  static const std::size_t capacity = [] {
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return std::size_t{0};
    fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
    std::size_t total = 0;
    const std::string block(1024, 'x');
    for (ssize_t n = 0; (n = write(slave, block.data(), block.size())) > 0;)
      total += static_cast<std::size_t>(n);
    close(slave);
    close(master);
    return total;
  }();
  return capacity;
}

struct Result {
  Answers answers;
  int columns = 80, rows = 25;
  std::size_t bytes_per_second_cap;
  std::vector<double> durations;  // seconds, one per effect seen
  std::vector<double> line_lag;   // a slow line: the longest one frame of it takes to come
  double effect_seconds = 0;
  std::size_t effect_bytes = 0;
  std::size_t frames = 0;
  double cpu_percent = 0;   // of one core, over the whole show
  double opening_kbps = 0;  // the first 12 s of the show, stills and all
};

// What a terminal is sent over the show's opening: the first picture's
// still and the effects that follow it.
constexpr double kOpeningSeconds = 12;

// CPU time in seconds, to the nanosecond (the scheduler's own count).
double CpuSeconds(pid_t pid) {
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/schedstat").c_str(), "r");
  if (f == nullptr) return 0;
  double nanoseconds = 0;
  if (std::fscanf(f, "%lf", &nanoseconds) != 1) nanoseconds = 0;
  std::fclose(f);
  return nanoseconds / 1e9;
}

Result Measure(const std::string& binary, Answers answers, int columns, int rows, std::size_t cap,
               double show_seconds, const std::vector<double>& expected_seconds) {
  Result r;
  r.answers = answers;
  r.columns = columns;
  r.rows = rows;
  r.bytes_per_second_cap = cap;
  FakeTerminal terminal(answers, binary, {}, columns, rows);
  if (!terminal.started()) return r;
  const auto show_start = Clock::now();
  const double cpu_before = CpuSeconds(terminal.pid());
  terminal.Read(static_cast<int>(show_seconds * 1000), "", cap);
  r.cpu_percent = 100.0 * (CpuSeconds(terminal.pid()) - cpu_before) /
                  std::chrono::duration<double>(Clock::now() - show_start).count();
  const std::string& out = terminal.output();
  const auto& arrivals = terminal.arrivals();
  // Each frame begins with the synchronized-output mark; it is seen when
  // the read that brought it returned.
  std::vector<std::pair<double, std::size_t>> frames;  // time, offset
  std::size_t arrival = 0;
  const auto t0 = arrivals.empty() ? Clock::now() : arrivals.front().when;
  std::size_t opening_bytes = 0;
  for (std::size_t i = 0; i < arrivals.size(); ++i) {
    if (std::chrono::duration<double>(arrivals[i].when - t0).count() >= kOpeningSeconds) break;
    const std::size_t end = i + 1 < arrivals.size() ? arrivals[i + 1].at : out.size();
    opening_bytes += end - arrivals[i].at;
  }
  r.opening_kbps = static_cast<double>(opening_bytes) / kOpeningSeconds / 1000;
  for (std::size_t at = out.find("\x1b[?2026h"); at != std::string::npos;
       at = out.find("\x1b[?2026h", at + 1)) {
    while (arrival + 1 < arrivals.size() && arrivals[arrival + 1].at <= at) ++arrival;
    frames.emplace_back(std::chrono::duration<double>(arrivals[arrival].when - t0).count(), at);
  }
  // Effects: runs of frames with no still between them. An effect may
  // pause longer than a still where its changes do not show (the random
  // scan lines near their end): a still counts only once the effect has
  // run most of its modelled time.
  std::size_t first = 0;
  for (std::size_t i = 1; i <= frames.size(); ++i) {
    const double expected =
        r.durations.size() < expected_seconds.size() ? expected_seconds[r.durations.size()] : 0;
    if (i < frames.size() && (frames[i].first - frames[i - 1].first < kStillGap ||
                              frames[i - 1].first - frames[first].first < 0.8 * expected)) {
      continue;
    }
    if (r.durations.size() < kEffects) {
      const double seconds = frames[i - 1].first - frames[first].first;
      std::size_t largest = 0;
      for (std::size_t f = first; f < i; ++f) {
        const std::size_t end = f + 1 < frames.size() ? frames[f + 1].second : out.size();
        largest = std::max(largest, end - frames[f].second);
      }
      // The last frame may wait behind one frame, and behind what the
      // pseudo-terminal itself holds, and for the display's next picture.
      r.line_lag.push_back(cap > 0 ? static_cast<double>(largest + PtyCapacity()) /
                                             static_cast<double>(cap) +
                                         kPictureInterval
                                   : 0);
      r.durations.push_back(seconds);
      r.effect_seconds += seconds;
      const std::size_t end = i < frames.size() ? frames[i].second : out.size();
      r.effect_bytes += end - frames[first].second;
      r.frames += i - first;
    }
    first = i;
  }
  terminal.Type("\r");
  terminal.Read(3000, "BERAPA KADAR CINTA");
  terminal.Type("\x1b");
  terminal.Read(300);
  terminal.Type("y");
  terminal.Wait(3000);
  return r;
}

// Enter half a second into the first effect: how long until the form is up
// (the effect ends, then the form).
double EnterDuringFirstEffect(const std::string& binary, Answers answers) {
  FakeTerminal terminal(answers, binary);
  if (!terminal.started()) return 0;
  terminal.Read(500);
  const auto enter = Clock::now();
  terminal.Type("\r");
  terminal.Read(5000, "BERAPA KADAR CINTA");
  const double seconds = std::chrono::duration<double>(Clock::now() - enter).count();
  terminal.Type("\x1b");
  terminal.Read(300);
  terminal.Type("y");
  terminal.Wait(3000);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s path/to/lovemeter [slow bytes per second]\n", argv[0]);
    return 2;
  }
  const std::size_t slow = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 200'000;
  const Modelled model = ModelledDurations();
  // The first effect starts at once; after each a still of 37 tick
  // changes, about 2.1 s.
  double show = 6.0;
  for (double d : model.whole) show += d + 2.4;

  const Answers kinds[] = {Answers::kSilent, Answers::kSixel, Answers::kKitty};
  // Each kind: fast at 80x25, slow at 80x25, fast at 250x80; mosaics also
  // fast at 400x120, where their cost once grew with the area.
  constexpr int kRunsPerKind = 4;
  std::vector<Result> results(3 * kRunsPerKind);
  std::vector<std::thread> runs;
  const std::string only = argc > 3 ? argv[3] : "";
  for (int k = 0; k < 3; ++k) {
    const char* name =
        kinds[k] == Answers::kSilent ? "mosaic" : fake_terminal::AnswersName(kinds[k]);
    for (int s = 0; s < kRunsPerKind; ++s) {
      if (!only.empty() && only != name) continue;
      const bool huge = s == 3;
      if (huge && kinds[k] != Answers::kSilent) continue;
      runs.emplace_back([&, k, s, huge] {
        const bool large = s >= 2;
        const std::vector<double>& expected = kinds[k] != Answers::kSilent ? model.visible
                                              : large                      ? model.large
                                                                           : model.mosaic;
        results[static_cast<std::size_t>(kRunsPerKind * k + s)] =
            Measure(argv[1], kinds[k],
                    huge    ? 400
                    : large ? 250
                            : 80,
                    huge    ? 120
                    : large ? 80
                            : 25,
                    s == 1 ? slow : 0, show, expected);
      });
    }
  }
  for (auto& t : runs) t.join();

  int bad = 0;
  std::printf(
      "picture show on a pseudo-terminal, 80x25 and 250x80 (mosaics also 400x120); slow terminal: "
      "%zu bytes/s (the pty "
      "holds %zu bytes)\n",
      slow, PtyCapacity());
  std::printf(
      "effects on the modelled PC (s), whole / first to last change / in mosaics at 80x25 / at "
      "250x80:\n ");
  for (std::size_t i = 0; i < model.whole.size(); ++i) {
    std::printf(" %.2f/%.2f/%.2f/%.2f", model.whole[i], model.visible[i], model.mosaic[i],
                model.large[i]);
  }
  std::printf("\n%-8s %-7s %-6s %8s %8s %6s %6s  seen (s), the modelled PC's in brackets\n", "mode",
              "size", "reader", "KB/s", "12s KB/s", "fps", "CPU %");
  for (const Result& r : results) {
    if (r.durations.empty() && r.frames == 0) continue;
    const bool mosaic = r.answers == Answers::kSilent;
    const double kbps = r.effect_seconds > 0 ? r.effect_bytes / r.effect_seconds / 1000 : 0;
    const double fps = r.effect_seconds > 0 ? static_cast<double>(r.frames) / r.effect_seconds : 0;
    const double limit = r.answers == Answers::kKitty   ? 1000
                         : r.answers == Answers::kSixel ? 2000
                                                        : 0;
    // A slow terminal takes what it can: the rates are targets for one
    // that keeps up.
    const bool slow_reader = r.bytes_per_second_cap > 0;
    const bool large = r.columns > 80;
    // Mosaics: at most 12 % of a core whatever the size.
    bool ok = (slow_reader || (fps >= 20 && (limit == 0 || kbps <= limit))) &&
              r.durations.size() == kEffects && (!mosaic || slow_reader || r.cpu_percent <= 12);
    // Over the opening, pixels are sent only where the picture changed.
    const double opening_limit = r.answers == Answers::kKitty   ? 60
                                 : r.answers == Answers::kSixel ? 300
                                                                : 0;
    ok = ok && (slow_reader || large || opening_limit == 0 || r.opening_kbps <= opening_limit);
    // On a slow terminal the last frame of an effect may wait on the line
    // behind the one before it: that frame's time on the line is allowed
    // beside the 10 %, and shown after the "+".
    const std::vector<double>& modelled = !mosaic ? model.visible
                                          : large ? model.large
                                                  : model.mosaic;
    std::string timings;
    for (std::size_t i = 0; i < r.durations.size(); ++i) {
      const double want = modelled[i];
      const bool close = std::fabs(r.durations[i] - want) <= 0.1 * want + r.line_lag[i];
      ok = ok && close;
      char buf[64];
      if (slow_reader) {
        std::snprintf(buf, sizeof buf, " %.2f(%.2f+%.2f)%s", r.durations[i], want, r.line_lag[i],
                      close ? "" : "!");
      } else {
        std::snprintf(buf, sizeof buf, " %.2f(%.2f)%s", r.durations[i], want, close ? "" : "!");
      }
      timings += buf;
    }
    bad += !ok;
    char size[16];
    std::snprintf(size, sizeof size, "%dx%d", r.columns, r.rows);
    std::printf("%-8s %-7s %-6s %8.1f %8.1f %6.1f %6.1f %s%s\n",
                mosaic ? "mosaic" : fake_terminal::AnswersName(r.answers), size,
                slow_reader ? "slow" : "fast", kbps, r.opening_kbps, fps, r.cpu_percent,
                timings.c_str(), ok ? "" : "   <- outside the targets");
  }
  for (int k = 0; k < 3; ++k) {
    const char* name =
        kinds[k] == Answers::kSilent ? "mosaic" : fake_terminal::AnswersName(kinds[k]);
    if (!only.empty() && only != name) continue;
    const double seconds = EnterDuringFirstEffect(argv[1], kinds[k]);
    const bool ok = seconds >= 2.0 && seconds <= 2.2;
    bad += !ok;
    std::printf("%-8s Enter during the first effect: the form after %.2f s%s\n", name, seconds,
                ok ? "" : "   <- outside 2.0-2.2 s");
  }
  std::printf(
      "targets: <= 1000 KB/s kitty, <= 2000 KB/s sixel, >= 20 fps (a terminal that keeps up),\n"
      "mosaics <= 12 %% of a core at any size; over the first 12 s at 80x25, <= 300 KB/s sixel\n"
      "(10x20 cells), <= 60 KB/s kitty (9x18 cells);\n"
      "each effect within 10 %% of the modelled PC (on a slow terminal, plus the time its last "
      "frame may wait on the line: one frame, the pty's buffer, one picture interval)\n");
  return bad == 0 ? 0 : 1;
}
