// How the intro's effects run on the modelled period PC: the emulated time
// each complete effect takes and how many distinct frames a 59.92 Hz
// display would show of it. The targets: 0.5 to 8 seconds, 15 frames or more.
//
//   intro_bench [MHz]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string_view>

#include "intro/picture_store.h"
#include "intro/transition_effects.h"
#include "platform/pc/bios/bios_video.h"
#include "platform/pc/internal/machine.h"
#include "support/heap.h"

namespace {

constexpr int64_t kFrameMicros = pc::kCgaFrameMicros;  // one CGA refresh

// Samples the screen once per refresh of emulated time, as a monitor would.
class FrameCounter : public pc::Display {
 public:
  void Turn(pc::Machine& machine, const pc::TurnInfo&) override {
    while (machine.clock().Elapsed() >= next_frame_) {
      const auto video = machine.memory().Bytes(pc::kColorSegment, 0, pc::kCgaImageBytes);
      frames_.insert(std::string(reinterpret_cast<const char*>(video.data()), video.size()));
      next_frame_ += kFrameMicros;
    }
  }
  void End(pc::Machine&, int) override {}
  void WriteStdout(std::string_view) override {}
  void Reset(int64_t now) {
    frames_.clear();
    next_frame_ = now;
  }
  std::size_t frames() const { return frames_.size(); }

 private:
  std::set<std::string> frames_;
  int64_t next_frame_ = 0;
};

const char* kNames[] = {"ScrollInFromTop",    "InterleavedSlide", "MaskedDissolve",
                        "ScrollInFromRight",  "RandomLineGrowth", "InvertDissolve",
                        "ScrollInFromBottom", "GroupSlide",       "ScrollInFromLeft",
                        "RandomScanLines"};

}  // namespace

int main(int argc, char** argv) {
  pc::Settings settings;
  settings.display = pc::DisplayKind::kHeadless;
  settings.clock_origin = pc::LocalMicrosFromCivil(1998, 1, 5, 10, 0, 0);
  if (argc > 1) settings.speed_mhz = std::atof(argv[1]);
  auto display = std::make_unique<FrameCounter>();
  FrameCounter* counter = display.get();
  pc::Machine machine(settings, std::move(display));
  lm::PictureBuffer = lm::ReserveBlock(lm::kPictureBytes);
  lm::OffsetTable = reinterpret_cast<uint16_t*>(lm::ReserveBlock(lm::kOffsetTableBytes));
  pc::bios::SetVideoMode(4);
  lm::BuildOffsetTable();
  std::printf("modelled PC at %.2f MHz\n", settings.speed_mhz);
  int bad = 0;
  for (int effect = 0; effect < lm::kEffectCount; ++effect) {
    lm::UnpackPicture(1 + effect % 3);
    const int64_t start = machine.clock().Elapsed();
    counter->Reset(start);
    lm::RunEffect(effect);
    const double seconds = static_cast<double>(machine.clock().Elapsed() - start) / 1e6;
    const bool ok = seconds >= 0.5 && seconds <= 8.0 && counter->frames() >= 15;
    bad += !ok;
    std::printf("%d %-19s %6.2f s %6zu frames %s\n", effect, kNames[effect], seconds,
                counter->frames(), ok ? "" : "  <- outside the targets");
  }
  return bad == 0 ? 0 : 1;
}
