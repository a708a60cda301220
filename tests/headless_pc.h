// An emulated PC with the headless display for in-process tests, with the
// program's global state put back to how a fresh start finds it.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/headless_display.h"
#include "platform/machine.h"
#include "platform/settings.h"
#include "support/exit_chain.h"
#include "support/random.h"
#include "support/text_file.h"

namespace lmtest {

// 1998-01-05 (a Monday) 14:03:07 unless a test says otherwise.
inline pc::Settings TestSettings() {
  pc::Settings s;
  s.display = pc::DisplayKind::kHeadless;
  s.clock_origin = pc::LocalMicrosFromCivil(1998, 1, 5, 14, 3, 7);
  return s;
}

class HeadlessPc {
 public:
  explicit HeadlessPc(const pc::Settings& settings = TestSettings()) {
    auto display = std::make_unique<pc::HeadlessDisplay>();
    display_ = display.get();
    machine_ = std::make_unique<pc::Machine>(settings, std::move(display));
    lm::ExitChain = nullptr;
    lm::SetRandomState(lm::kInitialRandomState);
    lm::IOResult();
  }

  pc::Machine& machine() { return *machine_; }
  pc::Memory& memory() { return machine_->memory(); }
  pc::HeadlessDisplay& display() { return *display_; }

  // The character and attribute at a 1-based cell of an 80-column page 0.
  uint8_t Char(int column, int row) const { return Cell(column, row, 0); }
  uint8_t Attr(int column, int row) const { return Cell(column, row, 1); }
  std::string Row(int row, int from = 1, int to = 80) const {
    std::string text;
    for (int c = from; c <= to; ++c) text.push_back(static_cast<char>(Char(c, row)));
    return text;
  }

 private:
  uint8_t Cell(int column, int row, int which) const {
    return machine_->memory().Byte(
        pc::kColorSegment, static_cast<uint16_t>(((row - 1) * 80 + column - 1) * 2 + which));
  }

  pc::HeadlessDisplay* display_ = nullptr;
  std::unique_ptr<pc::Machine> machine_;
};

}  // namespace lmtest
