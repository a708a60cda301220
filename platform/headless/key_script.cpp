#include "platform/headless/key_script.h"

#include <array>
#include <charconv>

#include "platform/cp437.h"
#include "platform/emulated_clock.h"

namespace pc {
namespace {

struct NamedKey {
  std::string_view name;
  KeyCode key;
};

constexpr std::array<NamedKey, 23> kKeyNames = {{
    {"Enter", {0x0D, 0x1C}}, {"Esc", {0x1B, 0x01}},  {"Tab", {0x09, 0x0F}},
    {"S-Tab", {0x00, 0x0F}}, {"Bksp", {0x08, 0x0E}}, {"Space", {0x20, 0x39}},
    {"Ins", {0x00, 0x52}},   {"Del", {0x00, 0x53}},  {"Up", {0x00, 0x48}},
    {"Down", {0x00, 0x50}},  {"Left", {0x00, 0x4B}}, {"Right", {0x00, 0x4D}},
    {"F1", {0x00, 0x3B}},    {"F2", {0x00, 0x3C}},   {"F3", {0x00, 0x3D}},
    {"F4", {0x00, 0x3E}},    {"F5", {0x00, 0x3F}},   {"F6", {0x00, 0x40}},
    {"F7", {0x00, 0x41}},    {"F8", {0x00, 0x42}},   {"F9", {0x00, 0x43}},
    {"F10", {0x00, 0x44}},   {"C-y", {0x19, 0x15}},
}};

ScriptStep KeyStep(KeyCode key) {
  ScriptStep step;
  step.kind = ScriptStep::Kind::kKey;
  step.key = key;
  return step;
}

bool ParseText(std::string_view text, std::vector<ScriptStep>* steps, std::string* error) {
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\\') {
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
    if (*u < 0x80) {
      steps->push_back(KeyStep(UsKeyFor(static_cast<uint8_t>(*u))));
    } else if (const auto code = Cp437FromUnicode(*u)) {
      steps->push_back(KeyStep({*code, 0}));  // typed with Alt and the keypad
    } else {
      *error = "a quoted text holds a character code page 437 does not have";
      return false;
    }
  }
  return true;
}

bool ParseWait(std::string_view amount, int64_t* micros) {
  std::size_t digits = 0;
  while (digits < amount.size() && amount[digits] >= '0' && amount[digits] <= '9') ++digits;
  if (digits == 0) return false;
  int64_t n = 0;
  std::from_chars(amount.data(), amount.data() + digits, n);
  const std::string_view unit = amount.substr(digits);
  if (unit == "s") {
    *micros = n * kMicrosPerSecond;
  } else if (unit == "ms") {
    *micros = n * 1000;
  } else if (unit == "t") {
    *micros = n * kPitPulsesPerTick * kMicrosPerSecond / kPitHz;
  } else {
    return false;
  }
  return n <= 24 * 3600 * 1000;  // a day is long enough for any script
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
    if (!known && token.starts_with("wait:")) {
      step.kind = ScriptStep::Kind::kWait;
      known = ParseWait(token.substr(5), &step.wait_micros);
    } else if (!known && token == "dump") {
      step.kind = ScriptStep::Kind::kDump;
      known = true;
    } else if (!known && token.starts_with("png:") && token.size() > 4) {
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
