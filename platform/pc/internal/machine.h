// The emulated PC as one object: memory, clock, display, the cost of the
// modelled work, and the turn that every poll point gives the platform.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/host/settings.h"
#include "platform/pc/conventional_memory.h"
#include "platform/pc/display.h"
#include "platform/pc/emulated_clock.h"
#include "platform/pc/internal/memory.h"

namespace pc {

// Rough 8088 costs in clock cycles, including the memory wait states of a
// CGA: what the modelled period PC spends on each kind of work.
inline constexpr uint64_t kCyclesVideoByte = 12;  // one store or load in video memory
inline constexpr uint64_t kCyclesPoll = 60;       // one look at the keyboard or timer
inline constexpr uint64_t kCyclesBiosCall = 150;  // entering and leaving a BIOS service
inline constexpr uint64_t kCyclesDosCall = 400;   // entering and leaving a DOS service
inline constexpr uint64_t kCyclesBlockByte = 4;   // per byte of a block move (REP MOVSB)

class Machine {
 public:
  Machine(const Settings& settings, std::unique_ptr<Display> display);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Memory& memory() { return memory_; }
  const Memory& memory() const { return memory_; }
  EmulatedClock& clock() { return clock_; }
  const EmulatedClock& clock() const { return clock_; }
  const Settings& settings() const { return settings_; }
  Display& display() { return *display_; }
  ConventionalMemory& heap() { return heap_; }

  // Modelled work of the period PC; turned into emulated time.
  void Charge(uint64_t cycles);
  // A poll point: the display's turn. May end the program (a noted signal,
  // a headless script that ran out).
  void Turn(PollKind kind);
  // The program looked at the time: its waiting loops follow the clock, and
  // it has seen the tick count as it now stands.
  void NoteClockRead() {
    clock_read_since_change_ = true;
    ticks_seen_ = clock_.Ticks();
  }
  // A key moved in or out of the BIOS buffer: the program has work to do.
  void NoteKeyMoved() {
    clock_read_since_change_ = false;
    ticks_read_since_change_ = false;
  }

  // Puts the timer's tick count and midnight flag into the BIOS data area.
  void UpdateTimerData();
  // Lets emulated time pass (waiting, or a display keeping step with real time).
  void AdvanceTime(int64_t micros);

 private:
  Settings settings_;
  std::unique_ptr<Display> display_;
  Memory memory_;
  EmulatedClock clock_;
  ConventionalMemory heap_;
  double cycle_micros_remainder_ = 0;
  uint64_t last_turn_generation_ = 0;
  bool clock_read_since_change_ = false;
  bool ticks_read_since_change_ = false;  // the tick count itself, not the DOS time
  // Emulated time jumps only while the program has seen every tick change:
  // a change it has not read yet must not be jumped over.
  uint32_t ticks_seen_ = 0;
  int64_t last_tick_day_ = 0;
  Machine* previous_ = nullptr;
};

// The machine the program's code talks to. Constructing a Machine makes it
// current; destroying it brings back the one before (tests nest them).
Machine& CurrentMachine();
bool HaveMachine();

}  // namespace pc
