#include "platform/headless/headless_display.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/host/host_io.h"
#include "platform/host/pacing.h"
#include "platform/pc/internal/machine.h"
#include "platform/pc/program_end.h"

namespace pc {

void HeadlessDisplay::Key(uint8_t character, uint8_t scan) {
  ScriptStep step;
  step.kind = ScriptStep::Kind::kKey;
  step.key = {character, scan};
  Add(std::move(step));
}

void HeadlessDisplay::Type(std::string_view text) {
  for (char c : text) {
    const KeyCode key = UsKeyFor(static_cast<uint8_t>(c));
    Key(key.character, key.scan);
  }
}

void HeadlessDisplay::Wait(int64_t micros) {
  ScriptStep step;
  step.kind = ScriptStep::Kind::kWait;
  step.wait_micros = micros;
  Add(std::move(step));
}

void HeadlessDisplay::Call(std::function<void()> call) {
  ScriptStep step;
  step.kind = ScriptStep::Kind::kCall;
  step.call = std::move(call);
  Add(std::move(step));
}

bool HeadlessDisplay::RunScript(Machine& machine) {
  for (;;) {
    if (waiting_) {
      if (machine.clock().Elapsed() < wait_until_) return false;
      waiting_ = false;
    }
    if (script_.empty()) {
      if (on_script_end_) {
        on_script_end_(machine);
      } else {
        RequestProgramEnd(3);
      }
      return false;
    }
    ScriptStep step = std::move(script_.front());
    script_.pop_front();
    switch (step.kind) {
      case ScriptStep::Kind::kKey:
        StoreKey(machine.memory(), step.key);
        machine.NoteKeyMoved();
        return true;
      case ScriptStep::Kind::kWait:
        waiting_ = true;
        wait_until_ = machine.clock().Elapsed() + step.wait_micros;
        break;
      case ScriptStep::Kind::kDump:
      case ScriptStep::Kind::kPicture:
        if (on_dump_) on_dump_(machine, step);
        break;
      case ScriptStep::Kind::kCall:
        step.call();
        break;
    }
  }
}

void HeadlessDisplay::Turn(Machine& machine, const TurnInfo& turn) {
  // Keys reach the buffer only at looks at the keyboard, as in a terminal.
  const bool keyboard = turn.kind != PollKind::kTimer;
  if (keyboard && !KeyWaiting(machine.memory()) && RunScript(machine)) return;
  if (!turn.idle) return;
  // Nothing happens until the clock moves: virtual time catches up as a
  // real display's waiting program does, to just before the next tick, so
  // that the program's next read sees the tick change and no change goes by
  // unseen. Its real time is the end of the script's wait: time stops
  // there, as a person's key would arrive then. It moves by a microsecond
  // at least, or a program waiting on the clock would wait for ever.
  const int64_t elapsed = machine.clock().Elapsed();
  const int64_t until = waiting_ ? wait_until_ : elapsed + pacing::kLongestSecondWaitUs;
  const int64_t skip =
      pacing::CatchUp(until, elapsed, machine.clock().MicrosToNextTick(), /*idle=*/true);
  machine.AdvanceTime(std::max<int64_t>(skip, 1));
  // A wait that has just run out delivers its next token at this same look,
  // as a terminal's key pressed during its idle wait is taken before the
  // look returns; the program's following look would be one too late.
  if (keyboard && waiting_ && machine.clock().Elapsed() >= wait_until_ &&
      !KeyWaiting(machine.memory())) {
    RunScript(machine);
  }
}

void HeadlessDisplay::End(Machine& machine, int exit_code) {
  (void)exit_code;
  if (on_end_) on_end_(machine);
}

void HeadlessDisplay::WriteStdout(std::string_view bytes) {
  output_.append(bytes);
  if (pass_through_) {
    std::fflush(stdout);
    WriteAll(STDOUT_FILENO, bytes);
  }
}

}  // namespace pc
