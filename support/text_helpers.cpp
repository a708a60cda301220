/*
 * Builds each result as a new string and leaves the argument as it was.
 */
#include "support/text_helpers.h"

#include <algorithm>
#include <string>

namespace lm {

String255 UpperCaseCopy(const String255& s) {
  String255 out = s;
  for (int i = 1; i <= out.Length(); ++i) {
    const uint8_t c = out.At(i);
    if (c >= 'a' && c <= 'z') out.SetAt(i, static_cast<uint8_t>(c - 'a' + 'A'));
  }
  return out;
}

String255 RepeatChar(uint8_t c, int n) {
  // The clamp comes before the cast, which would turn a negative n into a huge count.
  return String255(
      std::string(static_cast<std::size_t>(std::clamp(n, 0, 255)), static_cast<char>(c)));
}

String255 NumberText(int32_t value, int width) {
  std::string digits = std::to_string(value);
  if (width > static_cast<int>(digits.size())) {
    // The digits take at most 11 characters, so the count cannot go below zero: -7 at width 5 gets
    // 3 blanks.
    digits.insert(0, static_cast<std::size_t>(std::min(width, 255)) - digits.size(), ' ');
  }
  return String255(std::string_view(digits));
}

}  // namespace lm
