/*
 * Buffers host keys in order and hands them on to the BIOS buffer, while two flags limit the bell
 * to one ring per run of drops.
 */
#include "platform/video/key_queue.h"

#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/internal/machine.h"

namespace pc {

void KeyQueue::Push(KeyCode key, KeyOrigin origin) {
  const std::size_t room = origin == KeyOrigin::kPasted ? kPasteRoom : kCapacity;
  if (keys_.size() >= room) {
    dropped_ = true;
    return;
  }
  keys_.push_back(key);
}

void KeyQueue::Push(std::span<const KeyCode> keys, KeyOrigin origin) {
  for (const KeyCode& key : keys) Push(key, origin);
}

void KeyQueue::Push(std::span<const HostKey> keys) {
  for (const HostKey& key : keys) Push(key.key, key.origin);
}

bool KeyQueue::TakeBell() {
  if (!dropped_ || rung_) return false;
  rung_ = true;
  return true;
}

void KeyQueue::MoveToBios(Machine& machine) {
  // A key leaves the queue only once StoreKey has accepted it, so a refusal keeps it at the front
  // for the next call.
  while (!keys_.empty() && StoreKey(machine.memory(), keys_.front())) {
    keys_.pop_front();
    machine.NoteKeyMoved();
  }
  if (keys_.empty()) dropped_ = rung_ = false;
}

}  // namespace pc
