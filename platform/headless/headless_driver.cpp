/*
 * Turns the settings into a scripted display. The key script is parsed into steps and queued, then
 * three hooks are attached that write dumps or pictures when a step asks, when the script runs out
 * and when the program ends.
 */
#include "platform/headless/headless_driver.h"

#include <cstdio>

#include "platform/headless/key_script.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/internal/machine.h"
#include "platform/pc/program_end.h"

namespace pc {
namespace {

void AppendDump(const std::string& file, const Machine& machine) {
  // With no dump file set, every text dump is silently skipped; pictures carry their own name and
  // are still written.
  if (file.empty()) return;
  // Append mode lets the dumps of one run follow each other, and adds to a file left by an earlier
  // run.
  FILE* out = std::fopen(file.c_str(), "ab");
  if (out == nullptr) {
    std::fprintf(stderr, "lovemeter: cannot write the screen dump to %s\n", file.c_str());
    return;
  }
  const std::string dump = TextDump(machine.memory());
  std::fwrite(dump.data(), 1, dump.size(), out);
  std::fclose(out);
}

}  // namespace

std::unique_ptr<HeadlessDisplay> MakeHeadlessDriver(const Settings& settings, std::string* error) {
  std::vector<ScriptStep> steps;
  if (!ParseKeyScript(settings.keys, &steps, error)) return nullptr;
  auto display = std::make_unique<HeadlessDisplay>();
  for (ScriptStep& step : steps) display->Add(std::move(step));
  display->set_pass_through(true);

  // Copied into each hook, because the hooks are kept in the display and may run after the
  // settings reference has gone.
  const std::string file = settings.screen_file;
  display->set_on_dump([file](Machine& machine, const ScriptStep& step) {
    if (step.kind == ScriptStep::Kind::kDump) {
      AppendDump(file, machine);
      return;
    }
    std::string problem;
    if (!PictureDump(machine.memory(), step.name, &problem)) {
      std::fprintf(stderr, "lovemeter: %s\n", problem.c_str());
    }
  });
  display->set_on_script_end([file](Machine& machine) {
    AppendDump(file, machine);
    std::fputs("lovemeter: the key script ran out while the program waited for a key\n", stderr);
    RequestProgramEnd(3);
  });
  display->set_on_end([file](Machine& machine) { AppendDump(file, machine); });
  return display;
}

}  // namespace pc
