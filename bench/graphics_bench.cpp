// The picture show on a terminal that answers like a sixel terminal, like a
// kitty terminal, or nothing (mosaics), read as fast as it comes and by a
// slow terminal: bytes a second and frames a second while the effects run,
// and each effect's duration beside the modelled PC's, with the targets.
//
//   graphics_bench path/to/lovemeter [slow bytes per second]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "intro/picture_store.h"
#include "intro/transition_effects.h"
#include "platform/bios_video.h"
#include "platform/machine.h"
#include "support/heap.h"
#include "tests/terminal/fake_terminal.h"

namespace {

using fake_terminal::Answers;
using fake_terminal::Clock;
using fake_terminal::FakeTerminal;

constexpr int kEffects = 10;
// Between two effects the picture stands still for about two seconds.
constexpr double kStillGap = 1.0;

class NoDisplay : public pc::Display {
 public:
  void Turn(pc::Machine&, const pc::TurnInfo&) override {}
  void End(pc::Machine&, int) override {}
  void WriteStdout(std::string_view) override {}
};

// Each effect's emulated duration on the modelled PC, as intro_bench has it.
std::vector<double> ModelledDurations() {
  pc::Settings settings;
  settings.display = pc::DisplayKind::kHeadless;
  settings.clock_origin = pc::LocalMicrosFromCivil(1998, 1, 5, 10, 0, 0);
  pc::Machine machine(settings, std::make_unique<NoDisplay>());
  lm::PictureBuffer = lm::ReserveBlock(lm::kPictureBytes);
  lm::OffsetTable = reinterpret_cast<uint16_t*>(lm::ReserveBlock(lm::kOffsetTableBytes));
  pc::bios::SetVideoMode(4);
  lm::BuildOffsetTable();
  std::vector<double> out;
  for (int effect = 0; effect < kEffects; ++effect) {
    lm::UnpackPicture(1 + effect % 3);
    const int64_t start = machine.clock().Elapsed();
    lm::RunEffect(effect);
    out.push_back(static_cast<double>(machine.clock().Elapsed() - start) / 1e6);
  }
  return out;
}

struct Result {
  Answers answers;
  std::size_t bytes_per_second_cap;
  std::vector<double> durations;  // seconds, one per effect seen
  double effect_seconds = 0;
  std::size_t effect_bytes = 0;
  std::size_t frames = 0;
};

Result Measure(const std::string& binary, Answers answers, std::size_t cap, double show_seconds) {
  Result r{answers, cap, {}, 0, 0, 0};
  FakeTerminal terminal(answers, binary);
  if (!terminal.started()) return r;
  terminal.Read(static_cast<int>(show_seconds * 1000), "", cap);
  const std::string& out = terminal.output();
  const auto& arrivals = terminal.arrivals();
  // Each frame begins with the synchronized-output mark; it is seen when
  // the read that brought it returned.
  std::vector<std::pair<double, std::size_t>> frames;  // time, offset
  std::size_t arrival = 0;
  const auto t0 = arrivals.empty() ? Clock::now() : arrivals.front().when;
  for (std::size_t at = out.find("\x1b[?2026h"); at != std::string::npos;
       at = out.find("\x1b[?2026h", at + 1)) {
    while (arrival + 1 < arrivals.size() && arrivals[arrival + 1].at <= at) ++arrival;
    frames.emplace_back(std::chrono::duration<double>(arrivals[arrival].when - t0).count(), at);
  }
  // Effects: runs of frames with no still between them.
  std::size_t first = 0;
  for (std::size_t i = 1; i <= frames.size(); ++i) {
    if (i < frames.size() && frames[i].first - frames[i - 1].first < kStillGap) continue;
    if (i - first >= 2 && r.durations.size() < kEffects) {
      const double seconds = frames[i - 1].first - frames[first].first;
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s path/to/lovemeter [slow bytes per second]\n", argv[0]);
    return 2;
  }
  const std::size_t slow = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 200'000;
  const std::vector<double> modelled = ModelledDurations();
  double show = 1.0;  // the first effect starts at once; two seconds' still after each
  for (double d : modelled) show += d + 2.1;

  const Answers kinds[] = {Answers::kSilent, Answers::kSixel, Answers::kKitty};
  std::vector<Result> results(6);
  std::vector<std::thread> runs;
  for (int k = 0; k < 3; ++k) {
    for (int s = 0; s < 2; ++s) {
      runs.emplace_back([&, k, s] {
        results[static_cast<std::size_t>(2 * k + s)] =
            Measure(argv[1], kinds[k], s == 0 ? 0 : slow, show);
      });
    }
  }
  for (auto& t : runs) t.join();

  int bad = 0;
  std::printf("picture show on a pseudo-terminal, 80x25; slow terminal: %zu bytes/s\n", slow);
  std::printf("%-8s %-6s %10s %8s   effect durations (s), modelled PC in brackets\n", "mode",
              "reader", "KB/s", "fps");
  for (const Result& r : results) {
    const bool mosaic = r.answers == Answers::kSilent;
    const double kbps = r.effect_seconds > 0 ? r.effect_bytes / r.effect_seconds / 1000 : 0;
    const double fps = r.effect_seconds > 0 ? r.frames / r.effect_seconds : 0;
    const double limit = r.answers == Answers::kKitty   ? 1000
                         : r.answers == Answers::kSixel ? 2000
                                                        : 0;
    bool ok = fps >= 20 && (limit == 0 || kbps <= limit) && r.durations.size() == kEffects;
    std::string timings;
    for (std::size_t i = 0; i < r.durations.size(); ++i) {
      const double want = modelled[i];
      const bool close = std::fabs(r.durations[i] - want) <= 0.1 * want;
      ok = ok && close;
      char buf[48];
      std::snprintf(buf, sizeof buf, " %.2f(%.2f)%s", r.durations[i], want, close ? "" : "!");
      timings += buf;
    }
    bad += !ok;
    std::printf("%-8s %-6s %10.1f %8.1f  %s%s\n",
                mosaic ? "mosaic" : fake_terminal::AnswersName(r.answers),
                r.bytes_per_second_cap ? "slow" : "fast", kbps, fps, timings.c_str(),
                ok ? "" : "   <- outside the targets");
  }
  std::printf(
      "targets: <= 1000 KB/s kitty, <= 2000 KB/s sixel, >= 20 fps, each effect within "
      "10 %% of the modelled PC\n");
  return bad == 0 ? 0 : 1;
}
