// The host side of the keyboard: keys a display has taken from its host
// wait here until the BIOS buffer (15 keys) has room, so a burst of typing
// loses nothing. The queue is bounded, as the PC's own buffer is: a paste
// fills it only to what the form can use, a second's worth of keys, so Esc
// after any paste acts at once; what a paste brings beyond that is dropped
// with one bell. Typed keys have room beyond a paste's, so a key pressed
// after a paste is never the one dropped.
#pragma once

#include <cstddef>
#include <deque>
#include <span>

#include "platform/pc/bios/bios_keys.h"

namespace pc {

class Machine;

enum class KeyOrigin { kTyped, kPasted };

struct HostKey {
  KeyCode key;
  KeyOrigin origin = KeyOrigin::kTyped;
  bool operator==(const HostKey&) const = default;
};

class KeyQueue {
 public:
  // Pasted keys are taken while fewer than this wait.
  static constexpr std::size_t kPasteRoom = 2048;
  // Any key is taken while fewer than this wait.
  static constexpr std::size_t kCapacity = 4096;

  void Push(KeyCode key, KeyOrigin origin = KeyOrigin::kTyped);
  void Push(std::span<const KeyCode> keys, KeyOrigin origin = KeyOrigin::kTyped);
  void Push(std::span<const HostKey> keys);
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  // Keys were dropped and the bell has not been rung for them: true once
  // for each run of drops, until the queue has run empty.
  bool TakeBell();
  // Moves as many keys into the BIOS buffer as it has room for.
  void MoveToBios(Machine& machine);

 private:
  std::deque<KeyCode> keys_;
  bool dropped_ = false;  // since the queue last ran empty
  bool rung_ = false;     // the bell for those drops
};

}  // namespace pc
