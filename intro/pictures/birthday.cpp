// Picture 4, for mode 6: a birthday greeting. An open gift box with a teddy
// bear looking out, a cake with a candle, and three lines of greeting. The
// mode's pixels are two and a half times taller than wide, so round shapes
// are drawn 2.4 times wider than high.
#include "intro/pictures/pictures.h"

namespace lm::art {
namespace {

constexpr uint8_t kLit = 1, kDark = 0;
constexpr double kAspect = 2.4;

Inside Round(double cx, double cy, double r) {
  return Ellipse(cx, cy, r * kAspect, r);
}

void TeddyInGift(Canvas& c) {
  // The lid stands open behind the bear, with the ribbon over it.
  const Inside lid = Polygon({{60, 118}, {50, 62}, {210, 60}, {200, 118}});
  c.Dither(lid, kLit, kDark);
  c.OutlineShape(lid, kLit);
  c.FillShape(Polygon({{121, 118}, {115, 61}, {135, 61}, {139, 118}}), kLit);
  c.FillShape(Round(125, 60, 4), kLit);  // the bow
  c.FillShape(Round(113, 57, 4), kLit);
  c.FillShape(Round(137, 57, 4), kLit);
  // The bear: ears, head, muzzle, eyes, nose, then paws over the box's rim.
  for (int side = -1; side <= 1; side += 2) {
    c.FillShape(Round(130 + side * 38, 70, 11), kLit);
    c.FillShape(Round(130 + side * 38, 70, 6), kDark);
  }
  c.FillShape(Round(130, 96, 30), kLit);
  c.Dither(Round(130, 96, 27), kLit, kDark);
  c.FillShape(Round(130, 106, 12), kLit);
  c.FillShape(Round(130, 106, 10), kDark);
  c.FillShape(Round(130, 101, 4), kLit);
  c.Line(130, 105, 130, 110, kLit);
  c.Line(122, 112, 138, 112, kLit);
  for (int side = -1; side <= 1; side += 2) {
    c.FillShape(Round(130 + side * 25, 88, 4), kDark);
    c.Set(130 + side * 25 - 2, 87, kLit);
  }
  // The box's front face with its ribbon.
  c.Fill(58, 120, 202, 190, kLit);
  c.Dither(Rect(62, 124, 198, 186), kDark, kLit);
  c.Fill(52, 116, 208, 124, kLit);
  c.Fill(122, 116, 138, 190, kDark);
  c.Fill(125, 116, 135, 190, kLit);
  for (int side = -1; side <= 1; side += 2) {
    c.FillShape(Round(130 + side * 20, 118, 6), kLit);  // paws on the rim
    c.OutlineShape(Round(130 + side * 20, 118, 6), kDark);
  }
}

void Cake(Canvas& c) {
  // Plate, two tiers with icing drips, a candle and its flame.
  c.FillShape(Ellipse(510, 188, 110, 7), kLit);
  c.FillShape(Ellipse(510, 187, 100, 4), kDark);
  c.Fill(420, 150, 600, 186, kLit);
  c.Dither(Rect(424, 160, 596, 184), kDark, kLit);
  for (int x = 420; x <= 600; x += 20) c.FillShape(Round(x + 10, 156, 5), kLit);
  c.Fill(450, 118, 570, 150, kLit);
  c.Dither(Rect(454, 128, 566, 148), kLit, kDark, 4);
  for (int x = 450; x <= 570; x += 20) c.FillShape(Round(x + 10, 124, 4), kLit);
  for (int x = 430; x < 600; x += 36) c.FillShape(Heart(x + 10, 172, 14, 7), kDark);
  c.Fill(504, 84, 516, 118, kLit);
  for (int y = 86; y < 118; y += 6) c.Line(504, y, 516, y + 3, kDark);
  c.FillShape(Polygon({{510, 56}, {518, 72}, {514, 80}, {506, 80}, {502, 72}}), kLit);
  c.FillShape(Polygon({{510, 66}, {513, 74}, {510, 78}, {507, 74}}), kDark);
  for (int ray = 0; ray < 3; ++ray) {  // the glow
    c.Line(490 - ray * 6, 60 + ray * 6, 480 - ray * 6, 58 + ray * 6, kLit);
    c.Line(530 + ray * 6, 60 + ray * 6, 540 + ray * 6, 58 + ray * 6, kLit);
  }
}

}  // namespace

Canvas DrawBirthday(const Fonts& fonts) {
  Canvas c(640, 200);
  c.Frame(2, 1, 637, 198, kLit);
  c.Frame(6, 3, 633, 196, kLit);
  c.TextCentered(12, "SELAMAT ULANG TAHUN!", fonts.large, kLit, 2, 1);
  c.TextCentered(34, "Semoga panjang umur, sehat selalu,", fonts.small, kLit);
  c.TextCentered(46, "dan cintamu makin bersemi.", fonts.small, kLit);
  for (int i = 0; i < 9; ++i) c.FillShape(Heart(236 + i * 21, 62, 12, 6), kLit);
  TeddyInGift(c);
  Cake(c);
  // Balloons between the two, on strings that meet in a knot.
  const int balloons[3][2] = {{272, 96}, {320, 84}, {368, 100}};
  for (const auto& b : balloons) {
    c.FillShape(Round(b[0], b[1], 14), kLit);
    c.FillShape(Round(b[0] - 12, b[1] - 5, 3), kDark);  // the shine
    c.FillShape(
        Polygon({{b[0] - 4.0, b[1] + 16.0}, {b[0] + 4.0, b[1] + 16.0}, {b[0] + 0.0, b[1] + 12.0}}),
        kLit);
    c.Line(b[0], b[1] + 16, 320, 176, kLit);
  }
  c.FillShape(Round(320, 178, 3), kLit);
  return c;
}

}  // namespace lm::art
