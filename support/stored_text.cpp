/*
 * Undoes either cipher on a copy, character by character; the generator one also moves the shared
 * random state on.
 */
#include "support/stored_text.h"

#include "support/random.h"

namespace lm {

String255 DecipherByGenerator(const String255& s) {
  String255 out = s;
  for (int i = 1; i <= out.Length(); ++i) out.SetAt(i, GeneratorMix(out.At(i), NextRandom(12)));
  return out;
}

String255 DecipherByPosition(const String255& s) {
  String255 out = s;
  // Positions count from 1, as in EncipherTextByPosition.
  for (int i = 1; i <= out.Length(); ++i) out.SetAt(i, PositionMix(out.At(i), i));
  return out;
}

}  // namespace lm
