/*
 * Joins and slices counted strings through string views, leaving the cut at 255 characters to the
 * String255 constructor.
 */
#include "support/counted_string.h"

namespace lm {

String255 operator+(const String255& a, const String255& b) {
  std::string joined(a.View());
  joined.append(b.View());
  return String255(std::string_view(joined));
}

String255 Copy(const String255& s, int index, int count) {
  if (index < 1) index = 1;
  if (count <= 0 || index > s.Length()) return String255();
  // Copy("HELLO", 4, 10) has 2 characters available and gives "LO".
  const int available = s.Length() - index + 1;
  return String255(s.View().substr(static_cast<std::size_t>(index - 1),
                                   static_cast<std::size_t>(std::min(count, available))));
}

}  // namespace lm
