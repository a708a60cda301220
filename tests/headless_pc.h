// An emulated PC with the headless display for in-process tests of the
// program's layers, with the state of the layers the test binary links put
// back to how a fresh start finds it.
#pragma once

#include <memory>
#include <string>

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/cga_layout.h"
#include "tests/platform/platform_pc.h"

namespace lmtest {

// Defined once in each test binary (tests/<layer>/reset_layer.cpp): the
// reset of the highest layer the binary links, which resets those below.
void ResetLayerState();

class HeadlessPc : public PlatformPc {
 public:
  explicit HeadlessPc(const pc::Settings& settings = TestSettings()) : PlatformPc(settings) {
    ResetLayerState();
  }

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
    return memory().Byte(pc::kColorSegment,
                         static_cast<uint16_t>(((row - 1) * 80 + column - 1) * 2 + which));
  }
};

}  // namespace lmtest
