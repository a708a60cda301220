// The settings read from the environment: what is refused, what each value
// means, and the display chosen when none is named.
#include "platform/host/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace pc {
namespace {

// Each case sets one variable alone, so the name found in the error must come from that value's
// refusal. The environment belongs to the whole process, which is why each variable is unset
// before the next case: a bad value left behind could fail the following case for the wrong
// reason.
TEST(Settings, RejectsValuesItCannotUse) {
  struct Case {
    const char *name, *value;
  } cases[] = {{"LOVEMETER_DISPLAY", "vga"},    {"LOVEMETER_SPEED", "fast"},
               {"LOVEMETER_SPEED", "0"},        {"LOVEMETER_COLORS", "mono"},
               {"LOVEMETER_GRAPHICS", "ascii"}, {"LOVEMETER_CLOCK", "yesterday"},
               {"LOVEMETER_SCALING", "blurry"}};
  for (const Case& c : cases) {
    setenv(c.name, c.value, 1);
    std::string error;
    EXPECT_FALSE(SettingsFromEnvironment(&error).has_value()) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos);
    unsetenv(c.name);
  }
  // The speed takes this word where it refused "fast" above, and it shows up as the unpaced flag,
  // not as a number of megahertz.
  setenv("LOVEMETER_SPEED", "max", 1);
  setenv("LOVEMETER_DISPLAY", "headless", 1);
  std::string error;
  auto s = SettingsFromEnvironment(&error);
  ASSERT_TRUE(s.has_value()) << error;
  EXPECT_TRUE(s->unpaced);
  EXPECT_EQ(s->display, DisplayKind::kHeadless);
  unsetenv("LOVEMETER_SPEED");
  unsetenv("LOVEMETER_DISPLAY");
}

TEST(Settings, SpeedIsTheDecimalNumberAsWritten) {
  const std::pair<const char*, double> cases[] = {{"4.77", 4.77},     {"12", 12.0}, {"0.1", 0.1},
                                                  {"10000", 10000.0}, {"7.", 7.0},  {".5", 0.5}};
  for (const auto& [text, mhz] : cases) {
    setenv("LOVEMETER_SPEED", text, 1);
    std::string error;
    const auto s = SettingsFromEnvironment(&error);
    ASSERT_TRUE(s.has_value()) << text << ": " << error;
    EXPECT_EQ(s->speed_mhz, mhz) << text;  // exactly, as the nearest double
  }
  // Each text breaks one rule: a second point, a sign, a comma, no digit at all, an exponent. The
  // last two lie just outside the range whose ends, 0.1 and 10000, are accepted above.
  for (const char* text : {"1.2.3", "-4", "4,77", ".", "1e3", "10001", "0.0999"}) {
    setenv("LOVEMETER_SPEED", text, 1);
    std::string error;
    EXPECT_FALSE(SettingsFromEnvironment(&error).has_value()) << text;
  }
  unsetenv("LOVEMETER_SPEED");
}

TEST(Settings, WithoutAChoiceTheTerminalFromATerminalTheWindowFromADesktop) {
  // The arguments are the terminal, then the desktop. With both present the terminal wins.
  EXPECT_EQ(DefaultDisplay(true, false), DisplayKind::kTerminal);
  EXPECT_EQ(DefaultDisplay(true, true), DisplayKind::kTerminal);
  EXPECT_EQ(DefaultDisplay(false, true), DisplayKind::kWindow);
  // No terminal and no desktop: the terminal display, which says so.
  EXPECT_EQ(DefaultDisplay(false, false), DisplayKind::kTerminal);
}

TEST(Settings, ReadsTheWindowDisplayAndItsScaling) {
  setenv("LOVEMETER_DISPLAY", "window", 1);
  std::string error;
  for (const auto& [text, scaling] :
       {std::pair{"sharp", WindowScaling::kSharp}, std::pair{"whole", WindowScaling::kWhole},
        std::pair{"smooth", WindowScaling::kSmooth}}) {
    setenv("LOVEMETER_SCALING", text, 1);
    const auto s = SettingsFromEnvironment(&error);
    ASSERT_TRUE(s.has_value()) << error;
    EXPECT_EQ(s->display, DisplayKind::kWindow);
    EXPECT_EQ(s->scaling, scaling) << text;
  }
  unsetenv("LOVEMETER_DISPLAY");
  unsetenv("LOVEMETER_SCALING");
  // The loop's last value was smooth, so sharp can only be the default for an unset variable, not
  // a leftover.
  EXPECT_EQ(SettingsFromEnvironment(&error)->scaling, WindowScaling::kSharp);
}

}  // namespace
}  // namespace pc
