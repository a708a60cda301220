/*
 * Builds one Settings value from environment variables, starting from the struct's defaults and
 * replacing a field only when its variable is set. Variables are checked in a fixed order and the
 * first bad value ends the reading, so a message names one variable even if several are wrong. The
 * display is the one setting whose default is worked out here, from the controlling terminal and
 * the session's variables.
 */
#include "platform/host/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "platform/host/civil_time.h"

namespace pc {
namespace {

std::optional<std::string_view> Env(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, so it selects the default and is not an error.
  if (value == nullptr || *value == '\0') return std::nullopt;
  // The view points into the environment itself, so it must not outlive a change to that variable;
  // settings that are kept are copied into strings.
  return std::string_view(value);
}

std::string Bad(const char* name, std::string_view value, std::string_view expected) {
  return std::string(name) + "=" + std::string(value) + ": expected " + std::string(expected);
}

// A plain decimal number ("4.77", "12"): digits with at most one point.
// (The web build's C++ library has no floating-point from_chars.) The
// digits make one whole number, divided once by the power of ten: exactly
// the nearest double, as from_chars gives, for up to 15 digits.
std::optional<double> ParseDecimal(std::string_view text) {
  // Fifteen digits stay below 2^53, so the whole number converts to a double exactly and the
  // division is the only rounding. Leading zeros count towards the limit.
  constexpr int kMaxDigits = 15;
  int64_t mantissa = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (char c : text) {
    // A second point falls through to the last branch and fails the parse.
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      if (++digits > kMaxDigits) return std::nullopt;
      mantissa = mantissa * 10 + (c - '0');
      if (point) ++decimals;
    } else {
      return std::nullopt;
    }
  }
  // Rejects "." alone, while "5." and ".5" both pass.
  if (digits == 0) return std::nullopt;
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  // "4.77" arrives here as mantissa 477 with two decimals, so the result is 477 / 100.
  return static_cast<double>(mantissa) / scale;
}

// A controlling terminal: what a program started from a shell has, and one
// started from a desktop launcher lacks.
bool HaveTerminal() {
  // Opening /dev/tty fails when the process has no controlling terminal, and still works when the
  // standard streams are redirected. O_NOCTTY keeps the test from acquiring a terminal.
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

DisplayKind DefaultDisplay(bool from_terminal, bool graphical_session) {
  return !from_terminal && graphical_session ? DisplayKind::kWindow : DisplayKind::kTerminal;
}

std::optional<Settings> SettingsFromEnvironment(std::string* error) {
  Settings s;
  if (auto v = Env("LOVEMETER_DISPLAY")) {
    if (*v == "terminal") {
      s.display = DisplayKind::kTerminal;
    } else if (*v == "window") {
      s.display = DisplayKind::kWindow;
    } else if (*v == "headless") {
      s.display = DisplayKind::kHeadless;
    } else {
      *error = Bad("LOVEMETER_DISPLAY", *v, "terminal, window or headless");
      return std::nullopt;
    }
  } else {
    // The terminal is probed only when no display was named.
    s.display = DefaultDisplay(HaveTerminal(),
                               Env("DISPLAY").has_value() || Env("WAYLAND_DISPLAY").has_value());
  }
  if (auto v = Env("LOVEMETER_CLOCK")) {
    // The parsed value goes straight into the setting; on failure the whole Settings is dropped,
    // so the empty origin is never taken for host time.
    s.clock_origin = ParseClockSetting(*v);
    if (!s.clock_origin) {
      *error = Bad("LOVEMETER_CLOCK", *v, "YYYY-MM-DD HH:MM:SS between 1980 and 2107");
      return std::nullopt;
    }
  }
  if (auto v = Env("LOVEMETER_SPEED")) {
    if (*v == "max") {
      s.unpaced = true;
    } else {
      const auto parsed = ParseDecimal(*v);
      const double mhz = parsed.value_or(0);
      // The range is tested as a negated "inside", so anything that does not compare as inside it
      // is refused.
      if (!parsed || !(mhz >= 0.1 && mhz <= 10000)) {
        *error = Bad("LOVEMETER_SPEED", *v, "a CPU speed in MHz (0.1 to 10000) or max");
        return std::nullopt;
      }
      s.speed_mhz = mhz;
    }
  }
  if (auto v = Env("LOVEMETER_HEAP")) {
    int64_t bytes = -1;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), bytes);
    // The end check refuses trailing text: "640K" parses as 640 but stops at the K. Overflow shows
    // up in ec.
    if (ec != std::errc() || end != v->data() + v->size() || bytes < 0 || bytes > 655'360) {
      *error = Bad("LOVEMETER_HEAP", *v, "a number of bytes from 0 to 655360");
      return std::nullopt;
    }
    s.heap_bytes = bytes;
  }
  if (auto v = Env("LOVEMETER_COLORS")) {
    if (*v == "cga") {
      s.colors = ColorMode::kCga;
    } else if (*v == "terminal") {
      s.colors = ColorMode::kTerminal;
    } else {
      *error = Bad("LOVEMETER_COLORS", *v, "cga or terminal");
      return std::nullopt;
    }
  }
  if (auto v = Env("LOVEMETER_GRAPHICS")) {
    if (*v == "auto") {
      s.graphics = GraphicsMode::kAuto;
    } else if (*v == "kitty") {
      s.graphics = GraphicsMode::kKitty;
    } else if (*v == "sixel") {
      s.graphics = GraphicsMode::kSixel;
    } else if (*v == "symbols") {
      s.graphics = GraphicsMode::kSymbols;
    } else {
      *error = Bad("LOVEMETER_GRAPHICS", *v, "auto, kitty, sixel or symbols");
      return std::nullopt;
    }
  }
  if (auto v = Env("LOVEMETER_SCALING")) {
    if (*v == "sharp") {
      s.scaling = WindowScaling::kSharp;
    } else if (*v == "whole") {
      s.scaling = WindowScaling::kWhole;
    } else if (*v == "smooth") {
      s.scaling = WindowScaling::kSmooth;
    } else {
      *error = Bad("LOVEMETER_SCALING", *v, "sharp, whole or smooth");
      return std::nullopt;
    }
  }
  // The script and the file name are copied as they are; nothing here checks their contents.
  if (auto v = Env("LOVEMETER_KEYS")) s.keys = std::string(*v);
  if (auto v = Env("LOVEMETER_SCREEN")) s.screen_file = std::string(*v);
  return s;
}

}  // namespace pc
