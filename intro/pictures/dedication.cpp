// Picture 3: a dedication page: a portrait in a frame on the left, a
// numbered list of dedications on the right.
#include <cmath>

#include "intro/pictures/pictures.h"

namespace lm::art {
namespace {

constexpr uint8_t kBlack = 0, kCyan = 1, kMagenta = 2, kWhite = 3;

void Portrait(Canvas& c) {
  // Frame and a cyan-dithered backdrop.
  c.Fill(10, 18, 128, 182, kWhite);
  c.Fill(13, 21, 125, 179, kBlack);
  c.Dither(Rect(16, 24, 122, 176), kCyan, kBlack);
  // Shoulders in a magenta shirt with a collar.
  const Inside inFrame = Rect(13, 21, 125, 179);
  const Inside shirt = [&](double x, double y) {
    return inFrame(x, y) && Ellipse(69, 186, 50, 36)(x, y);
  };
  c.FillShape(shirt, kMagenta);
  c.OutlineShape([&](double x, double y) { return Ellipse(69, 186, 50, 36)(x, y); }, kBlack);
  c.Frame(13, 21, 125, 179, kBlack);
  c.FillShape(Polygon({{57, 150}, {69, 166}, {81, 150}}), kWhite);
  c.Fill(62, 136, 76, 152, kWhite);  // neck
  c.Line(62, 136, 62, 150, kBlack);
  c.Line(76, 136, 76, 150, kBlack);
  // Hair behind, the face, hair in front.
  c.FillShape(Ellipse(69, 92, 36, 50), kBlack);
  c.FillShape(Ellipse(69, 98, 28, 40), kWhite);
  c.OutlineShape(Ellipse(69, 98, 28, 40), kBlack);
  c.FillShape(
      [](double x, double y) {
        const double u = (x - 69) / 34, v = (y - 84) / 36;
        return u * u + v * v <= 1 && y < 70 + 6 * std::abs(x - 62) / 10.0;
      },
      kBlack);
  // Eyes, brows, nose, smile, cheeks.
  for (int side = -1; side <= 1; side += 2) {
    const int ex = 69 + side * 11;
    c.FillShape(Ellipse(ex, 96, 5, 3), kWhite);
    c.OutlineShape(Ellipse(ex, 96, 5, 3), kBlack);
    c.Fill(ex - 1, 95, ex + 1, 97, kBlack);
    c.Line(ex - 5, 89, ex + 5, 88, kBlack);
    c.FillShape(Ellipse(ex + side * 3, 112, 4, 2.5), kMagenta);
  }
  c.Line(69, 100, 67, 110, kBlack);
  c.Line(67, 110, 71, 110, kBlack);
  c.OutlineShape(
      [](double x, double y) {
        const double u = (x - 69) / 10, v = (y - 114) / 8;
        return u * u + v * v <= 1 && y > 117;
      },
      kBlack);
  // A small heart on the shirt.
  c.FillShape(Heart(90, 166, 10, 8), kWhite);
}

}  // namespace

Canvas DrawDedication(const Fonts& fonts) {
  Canvas c(320, 200);
  Portrait(c);
  c.Text(142, 20, "PERSEMBAHAN", fonts.large, kCyan, 1, 1);
  c.Text(143, 21, "PERSEMBAHAN", fonts.large, kWhite, 1, 1);
  c.Line(142, 38, 312, 38, kMagenta);
  c.Line(142, 40, 312, 40, kMagenta);
  const char* lines[][2] = {
      {"1.", "Sahabat-sahabatku"}, {"2.", "Para kekasih"},       {"3.", "Yang jatuh cinta"},
      {"4.", "Yang patah hati"},   {"5.", "Yang masih mencari"}, {"6.", "Kamu yang mencoba"},
      {"", "program ini"},
  };
  int y = 50;
  for (const auto& line : lines) {
    c.Text(142, y, line[0], fonts.small, kMagenta);
    c.Text(166, y, line[1], fonts.small, kWhite);
    y += 15;
  }
  c.Text(142, 160, "Semoga cinta selalu", fonts.small, kCyan);
  c.Text(142, 172, "menyertaimu.", fonts.small, kCyan);
  for (int i = 0; i < 7; ++i) c.FillShape(Heart(148 + i * 25, 192, 9, 8), i % 2 ? kMagenta : kCyan);
  return c;
}

}  // namespace lm::art
