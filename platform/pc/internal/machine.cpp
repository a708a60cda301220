/*
 * Turns charged cycles into clock time and copies the resulting tick count into the BIOS data
 * area, where the program reads it. Each poll point runs a turn, which takes a pending signal,
 * charges the poll and tells the display whether the program is merely waiting. Machines are
 * chained through the current pointer, so nested ones must be destroyed in reverse order of
 * construction.
 */
#include "platform/pc/internal/machine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host/signals.h"
#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/bios/bios_video.h"
#include "platform/pc/program_end.h"

namespace pc {
namespace {
Machine* g_current = nullptr;
}  // namespace

Machine::Machine(const Settings& settings, std::unique_ptr<Display> display)
    : settings_(settings),
      display_(std::move(display)),
      clock_(settings.clock_origin.value_or(HostLocalNowMicros())),
      heap_(settings.heap_bytes) {
  previous_ = g_current;
  g_current = this;
  // Set before the first UpdateTimerData, or starting up would raise the midnight flag.
  last_tick_day_ = clock_.TickDay();
  InitKeyboardBuffer(memory_);
  // The machine comes up as DOS leaves a colour PC: mode 3, page 0, an
  // underline cursor at the top left.
  bios::SetVideoMode(3);
  UpdateTimerData();
  last_turn_generation_ = memory_.VideoGeneration();
}

Machine::~Machine() {
  g_current = previous_;
}

Machine& CurrentMachine() {
  if (g_current == nullptr) {
    std::fputs("lovemeter: no emulated PC is running\n", stderr);
    std::abort();
  }
  return *g_current;
}

bool HaveMachine() {
  return g_current != nullptr;
}

void Machine::Charge(uint64_t cycles) {
  if (settings_.unpaced) return;
  // The fraction of a microsecond is carried over, or short charges would lose time: at 4 MHz, 150
  // cycles are 37.5 us, so 37 pass and 0.5 waits for the next charge.
  const double micros = static_cast<double>(cycles) / settings_.speed_mhz + cycle_micros_remainder_;
  const auto whole = static_cast<int64_t>(micros);
  cycle_micros_remainder_ = micros - static_cast<double>(whole);
  if (whole > 0) AdvanceTime(whole);
}

void Machine::AdvanceTime(int64_t micros) {
  clock_.Advance(micros);
  UpdateTimerData();
}

void Machine::UpdateTimerData() {
  const int64_t day = clock_.TickDay();
  const uint32_t ticks = clock_.Ticks();
  memory_.SetWord(kBdaSegment, kBdaTickCount, static_cast<uint16_t>(ticks & 0xFFFF));
  memory_.SetWord(kBdaSegment, kBdaTickCount + 2, static_cast<uint16_t>(ticks >> 16));
  if (day != last_tick_day_) {
    last_tick_day_ = day;
    memory_.SetByte(kBdaSegment, kBdaMidnightFlag, 1);
  }
}

void Machine::Turn(PollKind kind) {
  if (int sig = TakePendingSignal(); sig != 0) RequestProgramEnd(128 + sig);

  Charge(kCyclesPoll);
  const uint64_t generation = memory_.VideoGeneration();
  const bool screen_changed = generation != last_turn_generation_;
  if (screen_changed) {
    last_turn_generation_ = generation;
    clock_read_since_change_ = kind == PollKind::kTimer;
    ticks_read_since_change_ = false;
  }
  if (kind == PollKind::kTimer) ticks_read_since_change_ = true;
  TurnInfo turn;
  turn.kind = kind;
  // A program polling the clock is idle only once it has seen the present tick: if it last saw
  // tick 5 and the count is now 6, this turn is not idle.
  turn.idle = !screen_changed && !KeyWaiting(memory_) &&
              (kind == PollKind::kKeyboardWait ||
               (clock_read_since_change_ && clock_.Ticks() == ticks_seen_));
  turn.counting_ticks = ticks_read_since_change_;
  display_->Turn(*this, turn);
}

}  // namespace pc
