// The display without a terminal: keys come from a script, emulated time is
// virtual (it moves only with the modelled work and the script's waits), and
// the screen is read straight from video memory. Tests drive the program
// through it in process; the headless driver builds on it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/display.h"

namespace pc {

struct ScriptStep {
  enum class Kind { kKey, kWait, kDump, kPicture, kCall };
  Kind kind = Kind::kKey;
  KeyCode key{};
  int64_t wait_micros = 0;
  std::string name;            // the picture's file name
  std::function<void()> call;  // run at the poll point (tests look at the screen)
};

class HeadlessDisplay : public Display {
 public:
  using MachineHook = std::function<void(Machine&)>;
  using StepHook = std::function<void(Machine&, const ScriptStep&)>;

  void Add(ScriptStep step) { script_.push_back(std::move(step)); }
  void Key(uint8_t character, uint8_t scan);
  void Type(std::string_view text);  // US-layout keys for printable ASCII
  void Wait(int64_t micros);
  void Call(std::function<void()> call);

  // Standard output as the program wrote it; also copied to the process's
  // own standard output when passing through (the driver does).
  const std::string& Output() const { return output_; }
  void set_pass_through(bool on) { pass_through_ = on; }
  int bells() const { return bells_; }
  // What the BIOS teletype printed, as code page 437 bytes.
  const std::string& Console() const { return console_; }

  // What happens when the program polls an empty buffer and no step is left;
  // by default the program ends with exit status 3.
  void set_on_script_end(MachineHook hook) { on_script_end_ = std::move(hook); }
  void set_on_dump(StepHook hook) { on_dump_ = std::move(hook); }
  void set_on_end(MachineHook hook) { on_end_ = std::move(hook); }

  void Turn(Machine& machine, const TurnInfo& turn) override;
  void End(Machine& machine, int exit_code) override;
  void WriteStdout(std::string_view bytes) override;
  void Bell() override { ++bells_; }
  void ConsoleEcho(uint8_t character) override { console_.push_back(static_cast<char>(character)); }

 private:
  // Acts on steps at a keyboard poll that found the buffer empty; true when
  // a key went into the buffer.
  bool RunScript(Machine& machine);

  std::deque<ScriptStep> script_;
  bool waiting_ = false;
  int64_t wait_until_ = 0;
  std::string output_;
  std::string console_;
  bool pass_through_ = false;
  int bells_ = 0;
  MachineHook on_script_end_;
  StepHook on_dump_;
  MachineHook on_end_;
};

}  // namespace pc
