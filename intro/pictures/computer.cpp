// Picture 2: the program's title above a personal computer of the day:
// monitor, system unit with two floppy drives, keyboard; a credit below.
#include "intro/pictures/pictures.h"

namespace lm::art {
namespace {

constexpr uint8_t kBlack = 0, kCyan = 1, kMagenta = 2, kWhite = 3;

// A raised box: white face, cyan shading on the right and bottom edges.
void Bevel(Canvas& c, int x0, int y0, int x1, int y1) {
  c.Fill(x0, y0, x1, y1, kWhite);
  c.Line(x1, y0 + 1, x1, y1, kCyan);
  c.Line(x0 + 1, y1, x1, y1, kCyan);
  c.Frame(x0 - 1, y0 - 1, x1 + 1, y1 + 1, kBlack);
}

}  // namespace

Canvas DrawComputer(const Fonts& fonts) {
  Canvas c(320, 200);
  c.Dither(Rect(0, 0, 319, 199), kCyan, kBlack, 6);  // a faint wallpaper
  c.Fill(0, 0, 319, 43, kBlack);
  c.TextCentered(4, "LOVEMETER", fonts.large, kWhite, 3, 2, kMagenta);
  c.TextCentered(36, "kalkulator cinta", fonts.small, kCyan);

  // Monitor: case, a screen showing the result, a knob, a stand.
  Bevel(c, 104, 52, 215, 132);
  c.Fill(113, 59, 206, 122, kBlack);
  c.Frame(113, 59, 206, 122, kCyan);
  c.FillShape(Heart(159, 84, 40, 32), kMagenta);
  c.OutlineShape(Heart(159, 84, 40, 32), kWhite);
  c.Text(147, 106, "99%", fonts.small, kCyan);
  c.Fill(199, 126, 202, 128, kMagenta);  // power light
  c.FillShape(Polygon({{146, 133}, {173, 133}, {180, 140}, {139, 140}}), kWhite);
  c.OutlineShape(Polygon({{146, 133}, {173, 133}, {180, 140}, {139, 140}}), kBlack);

  // System unit: two 5.25" drives with their slots and latches, vents.
  Bevel(c, 64, 143, 255, 165);
  for (int d = 0; d < 2; ++d) {
    const int x = 72 + d * 52;
    c.Frame(x, 148, x + 44, 160, kBlack);
    c.Fill(x + 6, 153, x + 38, 155, kBlack);
    c.Fill(x + 20, 150, x + 24, 152, kCyan);
  }
  for (int v = 0; v < 6; ++v) c.Line(190 + v * 8, 149, 190 + v * 8, 159, kCyan);
  c.Fill(240, 157, 244, 159, kMagenta);

  // Keyboard in front, rows of keys with a space bar.
  c.FillShape(Polygon({{70, 172}, {249, 172}, {257, 186}, {62, 186}}), kWhite);
  c.OutlineShape(Polygon({{70, 172}, {249, 172}, {257, 186}, {62, 186}}), kBlack);
  for (int row = 0; row < 3; ++row) {
    const int y = 174 + row * 4;
    const int inset = 74 - row * 3;
    for (int x = inset; x + 6 < 320 - inset; x += 8) c.Fill(x, y, x + 5, y + 2, kCyan);
  }
  c.Fill(120, 186 - 3, 200, 186 - 2, kCyan);
  c.Line(62, 187, 257, 187, kCyan);

  c.TextCentered(191, "dibuat dengan cinta oleh lovemeter", fonts.small, kMagenta);
  return c;
}

}  // namespace lm::art
