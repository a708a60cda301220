// The platform's settings, all from LOVEMETER_* environment variables: the
// program's own command line stays exactly as DOS would pass it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pc {

enum class DisplayKind { kTerminal, kWindow, kHeadless };
enum class ColorMode { kAuto, kCga, kTerminal };
enum class GraphicsMode { kAuto, kKitty, kSixel, kSymbols };
// How the window scales the screen. Sharp: the window filled at 4:3, in
// whole-pixel blocks where they fit exactly and sharply scaled between them.
// Whole: whole-pixel blocks alone, black around. Smooth: the window filled
// at 4:3, linearly filtered.
enum class WindowScaling { kSharp, kWhole, kSmooth };

// A PC/XT-class machine: an 8088 at 4.77 MHz driving a CGA.
inline constexpr double kPeriodPcMhz = 4.77;
// Free conventional memory left to the program on a 640 KB PC once DOS,
// drivers and the program image are loaded.
inline constexpr int64_t kPeriodPcHeapBytes = 498'000;

struct Settings {
  DisplayKind display = DisplayKind::kTerminal;
  std::optional<int64_t> clock_origin;  // local microseconds; host time when empty
  double speed_mhz = kPeriodPcMhz;
  bool unpaced = false;  // LOVEMETER_SPEED=max
  int64_t heap_bytes = kPeriodPcHeapBytes;
  ColorMode colors = ColorMode::kAuto;
  GraphicsMode graphics = GraphicsMode::kAuto;
  WindowScaling scaling = WindowScaling::kSharp;
  std::string keys;         // headless key script
  std::string screen_file;  // headless dump file
};

// The display with LOVEMETER_DISPLAY unset: the terminal when started from
// one; without a terminal but in a graphical session (a desktop launcher),
// the window.
DisplayKind DefaultDisplay(bool from_terminal, bool graphical_session);

// Reads the environment. A value that cannot be used gives nothing and a
// message naming the variable in *error.
std::optional<Settings> SettingsFromEnvironment(std::string* error);

}  // namespace pc
