#include "platform/web/screen_text.h"

#include "platform/pc/cp437.h"

namespace pc {

std::string ScreenTextUtf8(const ActiveScreen& screen) {
  std::string text;
  if (!screen.state.known || !screen.state.text) return text;
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    std::size_t kept = 0;  // the line's length up to its last non-blank cell
    for (int column = 0; column < screen.state.columns; ++column) {
      const uint8_t c = screen.Cell(row, column).character;
      line += Cp437ToUtf8(c);
      if (c != 0 && c != ' ' && c != 0xFF) kept = line.size();  // 00h, 20h, FFh: blank
    }
    line.resize(kept);
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace pc
