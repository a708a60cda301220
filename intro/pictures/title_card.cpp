// Picture 1: the maker's name on a framed panel with a drop shadow, under a
// starry sky, and the line that announces the program.
#include "intro/pictures/pictures.h"

namespace lm::art {
namespace {

constexpr uint8_t kBlack = 0, kCyan = 1, kMagenta = 2, kWhite = 3;

}  // namespace

Canvas DrawTitleCard(const Fonts& fonts) {
  Canvas c(320, 200);
  // Stars: a fixed scatter, a few of them with a cross of light.
  uint32_t seed = 1990;
  for (int i = 0; i < 120; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>((seed >> 8) % 320), y = static_cast<int>((seed >> 18) % 200);
    c.Set(x, y, (seed & 3) == 0 ? kWhite : kCyan);
    if ((seed & 15) == 1) {
      c.Set(x - 1, y, kCyan);
      c.Set(x + 1, y, kCyan);
      c.Set(x, y - 1, kCyan);
      c.Set(x, y + 1, kCyan);
    }
  }
  // The panel's drop shadow, then the panel with a double frame.
  const int x0 = 36, y0 = 44, x1 = 283, y1 = 151;
  c.Dither(Rect(x0 + 8, y0 + 8, x1 + 8, y1 + 8), kCyan, kBlack);
  c.Fill(x0, y0, x1, y1, kMagenta);
  c.Frame(x0, y0, x1, y1, kWhite);
  c.Frame(x0 + 3, y0 + 3, x1 - 3, y1 - 3, kWhite);
  c.Frame(x0 + 4, y0 + 4, x1 - 4, y1 - 4, kBlack);
  for (int corner = 0; corner < 4; ++corner) {  // studs in the corners of the frame
    const int cx = corner % 2 ? x1 - 3 : x0 + 3, cy = corner / 2 ? y1 - 3 : y0 + 3;
    c.Fill(cx - 2, cy - 2, cx + 2, cy + 2, kWhite);
    c.Set(cx, cy, kMagenta);
  }
  c.TextCentered(58, "lovemeter", fonts.large, kWhite, 3, 2, kBlack, 2);
  c.Line(x0 + 24, 98, x1 - 24, 98, kWhite);
  c.Line(x0 + 24, 99, x1 - 24, 99, kBlack);
  c.TextCentered(108, "mempersembahkan", fonts.small, kCyan);
  c.TextCentered(124, "KALKULATOR CINTA", fonts.large, kWhite, 1, 1, kBlack);
  for (int side = 0; side < 2; ++side) {
    const double hx = side ? x1 - 30 : x0 + 30;
    c.FillShape(Heart(hx, 131, 16, 13), kWhite);
    c.FillShape(Heart(hx, 131, 12, 9), kCyan);
  }
  c.TextCentered(176, "Tekan Enter untuk mulai", fonts.small, kCyan);
  c.TextCentered(188, "Spasi: berhenti sejenak", fonts.small, kMagenta);
  return c;
}

}  // namespace lm::art
