#include "intro/pictures/icon_art.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lm::art {
namespace {

constexpr uint8_t kBlack = 0, kCyan = 1, kMagenta = 2, kWhite = 3;

// The monitor in the 320x200 picture, stand included: 120 pixels wide and
// 100 high, square on a 4:3 screen.
constexpr int kLeft = 100, kTop = 46, kWidth = 120, kHeight = 100;

// Whether a pixel of the picture belongs to the monitor: its case with the
// black frame around it, or its stand (see computer.cpp).
bool OnMonitor(int x, int y) {
  static const Inside stand = Polygon({{146, 133}, {173, 133}, {180, 140}, {139, 140}});
  return (x >= 103 && x <= 216 && y >= 51 && y <= 133) || stand(x + 0.5, y + 0.5);
}

Canvas ScaledFromPicture(int size, const Fonts& fonts) {
  const Canvas computer = DrawComputer(fonts);
  Canvas icon(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int px = kLeft + x * kWidth / size, py = kTop + y * kHeight / size;
      icon.Set(x, y, OnMonitor(px, py) ? computer.Get(px, py) : kClear);
    }
  }
  return icon;
}

// A black line around the cut-out, so the white case keeps its edge on a
// light background as the picture's frame gives it on the large sizes.
void OutlineCutOut(Canvas& c) {
  const Canvas before = c;
  const auto drawn = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < c.width() && y < c.height() && before.Get(x, y) != kClear;
  };
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) {
      if (!drawn(x, y) &&
          (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1))) {
        c.Set(x, y, kBlack);
      }
    }
  }
}

// At 16 pixels a drawn curve turns to a blob: the heart is set by hand.
constexpr std::array<const char*, 6> kHeart16 = {
    ".##..##.",  //
    "########",  //
    "########",  //
    ".######.",  //
    "..####..",  //
    "...##...",  //
};

void SmallHeart(Canvas& c, int x0, int y0) {
  for (int y = 0; y < static_cast<int>(kHeart16.size()); ++y) {
    for (int x = 0; kHeart16[y][x] != '\0'; ++x) {
      if (kHeart16[y][x] == '#') c.Set(x0 + x, y0 + y, kMagenta);
    }
  }
}

// A heart of two round lobes over a point, w wide and h high from its top
// edge: its notch stays a whole lobe deep, where the picture's curve would
// leave it shallower than a pixel at these sizes.
Inside LobedHeart(double cx, double top, double w, double h) {
  const double r = w / 4;
  return [=](double x, double y) {
    const auto lobe = [&](double lx) {
      return (x - lx) * (x - lx) + (y - top - r) * (y - top - r) <= r * r;
    };
    if (lobe(cx - r) || lobe(cx + r)) return true;
    if (y < top + r || y > top + h) return false;
    return std::abs(x - cx) <= (w / 2) * (1 - (y - top - r) / (h - r));
  };
}

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

// The picture's monitor drawn again on the icon's own grid: the case and its
// bezel in whole pixels, one-pixel shading and frame lines as the picture has
// them, the heart sized to the screen.
Canvas DrawnForGrid(int size) {
  const int s = size;
  Canvas c(s, s);
  c.Fill(0, 0, s - 1, s - 1, kClear);

  const int margin = std::max(1, s / 16);
  const int case_x0 = margin, case_x1 = s - 1 - margin;
  const int case_y0 = margin, case_y1 = Round(s * 13.0 / 16) - 1;
  const int bezel = std::max(2, Round(s * 3.0 / 32));
  const int chin = s / 32;  // the bezel below the screen is deeper
  const int screen_x0 = case_x0 + bezel, screen_x1 = case_x1 - bezel;
  const int screen_y0 = case_y0 + bezel, screen_y1 = case_y1 - bezel - chin;

  // The stand under the case: a trapezoid, white.
  const int stand_y0 = case_y1 + 1, stand_y1 = Round(s * 15.0 / 16) - 1;
  const Inside stand = Polygon({{s * 6.0 / 16, stand_y0},
                                {s * 10.0 / 16, stand_y0},
                                {s * 11.0 / 16, stand_y1 + 1.0},
                                {s * 5.0 / 16, stand_y1 + 1.0}});
  c.FillShape(stand, kWhite);

  // The case: a white face shaded cyan on the right and at the bottom.
  c.Fill(case_x0, case_y0, case_x1, case_y1, kWhite);
  c.Line(case_x1, case_y0 + 1, case_x1, case_y1, kCyan);
  c.Line(case_x0 + 1, case_y1, case_x1, case_y1, kCyan);
  if (s >= 32) {
    const int light = std::max(1, s / 32);
    const int light_x = screen_x1 - light + 1;
    const int light_y = (screen_y1 + case_y1) / 2 - light / 2 + 1;
    c.Fill(light_x, light_y, light_x + light - 1, light_y + light - 1, kMagenta);
  }

  c.Fill(screen_x0, screen_y0, screen_x1, screen_y1, kBlack);
  if (s < 32) {
    const int width = 8, height = static_cast<int>(kHeart16.size());
    SmallHeart(c, (screen_x0 + screen_x1 + 1 - width) / 2,
               (screen_y0 + screen_y1 + 1 - height) / 2);
    OutlineCutOut(c);
    return c;
  }
  c.Frame(screen_x0, screen_y0, screen_x1, screen_y1, kCyan);
  const double screen_w = screen_x1 - screen_x0 + 1, screen_h = screen_y1 - screen_y0 + 1;
  const double w = std::round(screen_w * 0.55 / 2) * 2, h = std::round(screen_h * 0.66);
  const double cx = (screen_x0 + screen_x1 + 1) / 2.0;
  const double top = screen_y0 + std::floor((screen_h - h) / 2);
  const Inside heart = LobedHeart(cx, top, w, h);
  c.FillShape(heart, kMagenta);
  c.OutlineShape(heart, kWhite);
  OutlineCutOut(c);
  return c;
}

}  // namespace

Canvas DrawIcon(int size, const Fonts& fonts) {
  return size >= kFirstScaledIconSize ? ScaledFromPicture(size, fonts) : DrawnForGrid(size);
}

}  // namespace lm::art
