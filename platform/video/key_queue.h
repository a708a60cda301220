// The host side of the keyboard: keys a display has taken from its host
// wait here until the BIOS buffer (15 keys) has room, so a fast paste or
// a burst of typing loses nothing.
#pragma once

#include <deque>
#include <span>

#include "platform/pc/bios/bios_keys.h"

namespace pc {

class Machine;

class KeyQueue {
 public:
  void Push(KeyCode key) { keys_.push_back(key); }
  void Push(std::span<const KeyCode> keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
  bool empty() const { return keys_.empty(); }
  // Moves as many keys into the BIOS buffer as it has room for.
  void MoveToBios(Machine& machine);

 private:
  std::deque<KeyCode> keys_;
};

}  // namespace pc
