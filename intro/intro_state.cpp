/*
 * Resets the runtime's state, then clears the five globals shared by the show's sequence, pictures
 * and effects.
 */
#include "intro/intro_state.h"

#include "intro/intro_sequence.h"
#include "intro/picture_store.h"
#include "intro/transition_effects.h"
#include "support/support_state.h"

namespace lm {

void ResetIntroState() {
  ResetSupportState();
  EffectNumber = 0;
  PictureBuffer = nullptr;
  NextPicture = 0;
  StopFlag = 0;
  OffsetTable = nullptr;
}

}  // namespace lm
