// lovemeter in a web page: the program's entry in the WebAssembly build.
// The page passes the first argument (from its address) and the platform
// settings; the display is the page's canvas.
#include <cstdio>
#include <memory>
#include <string>

#include "app/startup.h"
#include "platform/machine.h"
#include "platform/web/web_display.h"
#include "support/command_line.h"
#include "support/exit_chain.h"
#include "support/text_file.h"

namespace {

constexpr int kSettingsError = 2;

int Refuse(const std::string& error) {
  std::fprintf(stderr, "lovemeter: %s\n", error.c_str());
  return kSettingsError;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto settings = pc::SettingsFromEnvironment(&error);
  if (!settings) return Refuse(error);
  auto display = pc::WebDisplay::Open(*settings, &error);
  if (!display) return Refuse(error);
  display->set_flush_files([] { lm::FlushOpenTextFiles(); });
  pc::Machine machine(*settings, std::move(display));
  lm::SetCommandLine(argc, argv);
  return lm::RunProgram([] { lm::RunStartupStages(); });
}
