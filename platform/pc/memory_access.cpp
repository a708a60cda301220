/*
 * Carries out the program's reads, writes and block moves on the current machine, charging the
 * cycles before touching memory. Single reads of the watched BIOS cells also give the display a
 * turn first, so the value returned reflects whatever that turn changed. Block moves charge per
 * byte and never poll.
 */
#include "platform/pc/memory_access.h"

#include <algorithm>
#include <cstring>

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/internal/machine.h"

namespace pc {
namespace {

// Only the starting offset is compared, so a word read that begins one byte before a watched cell
// does not poll.
void PollIfWatched(Machine& m, uint16_t segment, uint16_t offset) {
  if (segment != kBdaSegment) return;
  if (offset == kBdaKeyboardHead || offset == kBdaKeyboardTail) {
    m.Turn(PollKind::kKeyboard);
  } else if (offset == kBdaTickCount || offset == kBdaTickCount + 2) {
    m.Turn(PollKind::kTimer);
    // Must follow Turn, whose idle test compares the count with the one seen at the previous read;
    // noting it earlier would hide a fresh tick.
    m.NoteClockRead();  // the count the program is about to read
  }
}

}  // namespace

uint8_t PeekByte(uint16_t segment, uint16_t offset) {
  Machine& m = CurrentMachine();
  m.Charge(kCyclesVideoByte);
  PollIfWatched(m, segment, offset);
  return m.memory().Byte(segment, offset);
}

void PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
  Machine& m = CurrentMachine();
  m.Charge(kCyclesVideoByte);
  m.memory().SetByte(segment, offset, value);
}

uint16_t PeekWord(uint16_t segment, uint16_t offset) {
  Machine& m = CurrentMachine();
  m.Charge(kCyclesVideoByte * 2);
  PollIfWatched(m, segment, offset);
  return m.memory().Word(segment, offset);
}

void PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
  Machine& m = CurrentMachine();
  m.Charge(kCyclesVideoByte * 2);
  m.memory().SetWord(segment, offset, value);
}

void MoveFromPc(uint16_t segment, uint16_t offset, uint8_t* destination, std::size_t count) {
  Machine& m = CurrentMachine();
  m.Charge(kCyclesBlockByte * count);
  auto bytes = m.memory().Bytes(segment, offset, count);
  std::copy(bytes.begin(), bytes.end(), destination);
}

void MoveToPc(uint16_t segment, uint16_t offset, const uint8_t* source, std::size_t count) {
  Machine& m = CurrentMachine();
  m.Charge(kCyclesBlockByte * count);
  auto bytes = m.memory().Bytes(segment, offset, count);
  // Comparing first keeps an identical block from counting as a screen change; a block that
  // differs counts as one change, whatever its length.
  if (!std::equal(bytes.begin(), bytes.end(), source)) {
    std::copy(source, source + count, bytes.begin());
    if (segment != kBdaSegment) m.memory().NoteVideoChanged();
  }
}

void MoveWithinPc(uint16_t segment, uint16_t from, uint16_t to, std::size_t count) {
  Machine& m = CurrentMachine();
  m.Charge(kCyclesBlockByte * count);
  auto source = m.memory().Bytes(segment, from, count);
  auto target = m.memory().Bytes(segment, to, count);
  if (std::equal(source.begin(), source.end(), target.begin())) return;
  // The runs may overlap, as when a screen scrolls by a line, so a plain forward copy could
  // overwrite source bytes before they are read.
  std::memmove(target.data(), source.data(), count);
  if (segment != kBdaSegment) m.memory().NoteVideoChanged();
}

}  // namespace pc
