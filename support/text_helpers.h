// Small text helpers every subsystem uses.
#pragma once

#include <cstdint>

#include "support/counted_string.h"

namespace lm {

// Letters a to z become A to Z; every other character stays as it is.
String255 UpperCaseCopy(const String255& s);
// n copies of c, n from 0 to 255 (values outside are held to that range).
String255 RepeatChar(uint8_t c, int n);
// Decimal digits with a leading "-" for a negative value, padded with blanks
// on the left to width; a longer number is not cut.
String255 NumberText(int32_t value, int width);

}  // namespace lm
