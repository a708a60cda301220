// An emulated PC with the headless display, for tests of the platform layer
// alone: nothing of the program is linked or reset.
#pragma once

#include <memory>

#include "platform/headless/headless_display.h"
#include "platform/host/settings.h"
#include "platform/pc/internal/machine.h"

namespace lmtest {

// 1998-01-05 (a Monday) 14:03:07 unless a test says otherwise.
inline pc::Settings TestSettings() {
  pc::Settings s;
  s.display = pc::DisplayKind::kHeadless;
  s.clock_origin = pc::LocalMicrosFromCivil(1998, 1, 5, 14, 3, 7);
  return s;
}

class PlatformPc {
 public:
  explicit PlatformPc(const pc::Settings& settings = TestSettings()) {
    auto display = std::make_unique<pc::HeadlessDisplay>();
    display_ = display.get();
    machine_ = std::make_unique<pc::Machine>(settings, std::move(display));
  }

  pc::Machine& machine() { return *machine_; }
  pc::Memory& memory() { return machine_->memory(); }
  const pc::Memory& memory() const { return machine_->memory(); }
  pc::HeadlessDisplay& display() { return *display_; }

 private:
  pc::HeadlessDisplay* display_ = nullptr;
  std::unique_ptr<pc::Machine> machine_;
};

}  // namespace lmtest
