/*
 * Turns the key script into a list of steps for the headless display. ParseKeyScript walks the
 * string once, sending quoted stretches to ParseText, which adds one key step per character, and
 * matching other tokens against key names, waits and dump commands. The first error stops the
 * parse with a message, and steps already added stay in the caller's list, so a failed list should
 * be discarded.
 */
#include "platform/headless/key_script.h"

#include <array>
#include <charconv>

#include "platform/pc/bios/bios_keys.h"
#include "platform/pc/cp437.h"
#include "platform/pc/emulated_clock.h"

namespace pc {
namespace {

struct NamedKey {
  std::string_view name;
  KeyCode key;
};

// Names are compared exactly, including case. The array's size is written out, so adding a name
// means raising it too.
constexpr std::array<NamedKey, 23> kKeyNames = {{
    {"Enter", keys::kEnter},        {"Esc", keys::kEsc},          {"Tab", keys::kTab},
    {"S-Tab", keys::kShiftTab},     {"Bksp", keys::kBackspace},   {"Space", keys::kSpace},
    {"Ins", keys::kInsert},         {"Del", keys::kDelete},       {"Up", keys::kUp},
    {"Down", keys::kDown},          {"Left", keys::kLeft},        {"Right", keys::kRight},
    {"F1", keys::FunctionKey(1)},   {"F2", keys::FunctionKey(2)}, {"F3", keys::FunctionKey(3)},
    {"F4", keys::FunctionKey(4)},   {"F5", keys::FunctionKey(5)}, {"F6", keys::FunctionKey(6)},
    {"F7", keys::FunctionKey(7)},   {"F8", keys::FunctionKey(8)}, {"F9", keys::FunctionKey(9)},
    {"F10", keys::FunctionKey(10)}, {"C-y", keys::kCtrlY},
}};

ScriptStep KeyStep(KeyCode key) {
  ScriptStep step;
  step.kind = ScriptStep::Kind::kKey;
  step.key = key;
  return step;
}

// Receives the text between the quotes, with its backslashes still in place. The loop has no step
// of its own: an escape advances i by two, and otherwise DecodeUtf8 moves it past the character.
bool ParseText(std::string_view text, std::vector<ScriptStep>* steps, std::string* error) {
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\\') {
      // A backslash at the very end has nothing to escape and is refused along with unknown
      // escapes; the size is tested first so that the next character is never read out of range.
      if (i + 1 >= text.size() || (text[i + 1] != '"' && text[i + 1] != '\\')) {
        *error = "only \\\" and \\\\ may be escaped in a quoted text";
        return false;
      }
      steps->push_back(KeyStep(UsKeyFor(static_cast<uint8_t>(text[i + 1]))));
      i += 2;
      continue;
    }
    const auto u = DecodeUtf8(text, &i);
    if (!u) {
      *error = "a quoted text is not valid UTF-8";
      return false;
    }
    // ASCII keeps its value as the code; anything higher must have a place in code page 437.
    const auto code =
        *u < 0x80 ? std::optional<uint8_t>(static_cast<uint8_t>(*u)) : Cp437FromUnicode(*u);
    if (!code) {
      *error = "a quoted text holds a character code page 437 does not have";
      return false;
    }
    if (*code < keys::kFirstTextCharacter) {
      // Its code would act as a key (a ♪ as Enter, a line end as Enter):
      // text never does; keys are written by name.
      *error = "a quoted text holds a control character";
      return false;
    }
    // Beyond ASCII a character has no key: typed with Alt and the keypad.
    steps->push_back(KeyStep(*u < 0x80 ? UsKeyFor(*code) : KeyCode{*code, 0}));
  }
  return true;
}

// The longest wait a script may ask for: a day is long enough for any.
constexpr int64_t kLongestWaitMicros = kMicrosPerDay;

// A wait's length in microseconds; false with the reason in *error.
bool ParseWait(std::string_view amount, int64_t* micros, std::string* error) {
  // Splits the amount at its first non-digit: "250ms" gives the digits 250 and the unit ms. A
  // sign, a space or a decimal point ends up in the unit and is refused.
  std::size_t digits = 0;
  while (digits < amount.size() && amount[digits] >= '0' && amount[digits] <= '9') ++digits;
  const std::string_view unit = amount.substr(digits);
  int64_t micros_per_unit = 0;
  // A unit is held as a fraction, micros_per_unit over divisor, because a timer tick is not a
  // whole number of microseconds. Dividing only after multiplying keeps many ticks from adding up
  // a rounding error: 38t is rounded once, not 38 times.
  int64_t divisor = 1;
  if (unit == "s") {
    micros_per_unit = kMicrosPerSecond;
  } else if (unit == "ms") {
    micros_per_unit = 1000;
  } else if (unit == "t") {
    micros_per_unit = kPitPulsesPerTick * kMicrosPerSecond;
    divisor = kPitHz;
  }
  if (digits == 0 || micros_per_unit == 0) {
    *error = "a wait is a whole number with s, ms or t";
    return false;
  }
  // The count is checked against the limit before it is multiplied; one
  // too long to read at all is refused too, never read as 0.
  int64_t n = 0;
  const auto [end, ec] = std::from_chars(amount.data(), amount.data() + digits, n);
  // The limit is turned into the unit's own count, so n is never multiplied while too large. For
  // ms that is 86,400,000,000 / 1000 = 86,400,000, which is still accepted; one more is refused.
  if (ec != std::errc() || n > kLongestWaitMicros * divisor / micros_per_unit) {
    *error = "a wait is at most a day";
    return false;
  }
  *micros = n * micros_per_unit / divisor;
  return true;
}

}  // namespace

bool ParseKeyScript(std::string_view script, std::vector<ScriptStep>* steps, std::string* error) {
  std::size_t i = 0;
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (i < script.size()) {
    if (is_space(script[i])) {
      ++i;
      continue;
    }
    if (script[i] == '"') {
      // The search for the closing quote steps over a backslash together with the character after
      // it, so an escaped quote does not end the text. That step can carry end one past the
      // script's size, which is why the test below is "at least" and not "equal".
      std::size_t end = i + 1;
      while (end < script.size() && script[end] != '"') end += script[end] == '\\' ? 2 : 1;
      if (end >= script.size()) {
        *error = "LOVEMETER_KEYS: a quoted text has no closing quote";
        return false;
      }
      if (!ParseText(script.substr(i + 1, end - i - 1), steps, error)) {
        *error = "LOVEMETER_KEYS: " + *error;
        return false;
      }
      // No space is needed after a closing quote: "ab"Enter is a text and then a key. The reverse,
      // Enter"ab", is read as one unknown token, since a bare token runs to the next whitespace.
      i = end + 1;
      continue;
    }
    std::size_t end = i;
    while (end < script.size() && !is_space(script[end])) ++end;
    const std::string_view token = script.substr(i, end - i);
    i = end;

    ScriptStep step;
    bool known = false;
    for (const NamedKey& k : kKeyNames) {
      if (token == k.name) {
        step = KeyStep(k.key);
        known = true;
      }
    }
    // The reason is gathered apart so that the message can quote the whole token before it.
    if (!known && token.starts_with("wait:")) {
      step.kind = ScriptStep::Kind::kWait;
      std::string why;
      if (!ParseWait(token.substr(5), &step.wait_micros, &why)) {
        *error = "LOVEMETER_KEYS: '" + std::string(token) + "': " + why;
        return false;
      }
      known = true;
    } else if (!known && token == "dump") {
      step.kind = ScriptStep::Kind::kDump;
      known = true;
    } else if (!known && token.starts_with("png:") && token.size() > 4) {
      // A bare "png:" without a file name fails this test and is reported as an unknown token.
      step.kind = ScriptStep::Kind::kPicture;
      step.name = std::string(token.substr(4));
      known = true;
    }
    if (!known) {
      *error = "LOVEMETER_KEYS: unknown token '" + std::string(token) + "'";
      return false;
    }
    steps->push_back(std::move(step));
  }
  return true;
}

}  // namespace pc
