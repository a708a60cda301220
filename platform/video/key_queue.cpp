#include "platform/video/key_queue.h"

#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/internal/machine.h"

namespace pc {

void KeyQueue::MoveToBios(Machine& machine) {
  while (!keys_.empty() && StoreKey(machine.memory(), keys_.front())) {
    keys_.pop_front();
    machine.NoteKeyMoved();
  }
}

}  // namespace pc
