/*
 * Shows pictures with changing screen effects until StopFlag is set, then may run a second show in
 * another video mode. RunIntro reserves both buffers and builds the offset table before the first
 * effect, and releases them after the last. EffectNumber is shared by both loops, as an effect's
 * number in the first and as an index into kSpecialOrder in the second.
 */
#include "intro/intro_sequence.h"

#include "intro/picture_store.h"
#include "intro/transition_effects.h"
#include "platform/pc/bios/bios_video.h"
#include "platform/pc/dos/dos.h"
#include "support/command_line.h"
#include "support/console.h"
#include "support/exit_chain.h"
#include "support/heap.h"
#include "support/random.h"
#include "support/text_helpers.h"

namespace lm {

uint8_t EffectNumber = 0;

namespace {

constexpr uint16_t kWaitBetweenEffects = 37;  // 38 tick changes, about two seconds
// The special sequence's effects, by EffectNumber 0 to 7.
constexpr int kSpecialOrder[8] = {1, 6, 1, 8, 1, 0, 1, 3};

[[noreturn]] void HeapFailure() {
  WriteOutput("\r\n");
  WriteOutputLine("Error 203: Heap overflow error.");
  Halt(1);
}

bool SpecialSequenceDue() {
  const pc::dos::Date date = pc::dos::GetDate();
  if (date.day == 12 && date.month == 5) return true;
  // Upper-casing the argument lets it match in any mix of letter case.
  return UpperCaseCopy(FirstArgument()) == String255("/DEBUG");
}

}  // namespace

void RunIntro() {
  PictureBuffer = ReserveBlock(kPictureBytes);
  if (PictureBuffer == nullptr) HeapFailure();
  uint8_t* offsets = ReserveBlock(kOffsetTableBytes);
  if (offsets == nullptr) HeapFailure();
  OffsetTable = reinterpret_cast<uint16_t*>(offsets);
  const uint32_t savedState = RandomState();

  pc::bios::SetVideoMode(4);
  BuildOffsetTable();
  do {
    if (NextPicture <= 2) UnpackPicture(NextPicture + 1);
    RunEffect(EffectNumber);
    WaitTicks(kWaitBetweenEffects);
    // Ten effects run against three pictures, so the same pairing returns after 30 rounds.
    if (++EffectNumber > 9) EffectNumber = 0;
  } while (StopFlag == 0);

  if (SpecialSequenceDue()) {
    pc::bios::SetVideoMode(6);
    pc::bios::SetColorPalette(0, 1);  // on a CGA in mode 6: the lit pixels' colour, blue
    pc::bios::SetColorPalette(1, 0);
    FlushKeys();
    UnpackPicture(4);
    // Still set from the first loop; without clearing it the second would not run at all.
    StopFlag = 0;
    EffectNumber = 0;
    while (StopFlag == 0) {
      // Index 3, for example, runs effect 8. Picture 4 stays in the buffer throughout, as this
      // loop unpacks nothing.
      RunEffect(kSpecialOrder[EffectNumber]);
      if (++EffectNumber > 7) EffectNumber = 0;
    }
  }

  pc::bios::SetVideoMode(3);
  FlushKeys();
  ReleaseBlock(PictureBuffer, kPictureBytes);
  ReleaseBlock(offsets, kOffsetTableBytes);
  PictureBuffer = nullptr;
  OffsetTable = nullptr;
  SetRandomState(savedState);
}

}  // namespace lm
