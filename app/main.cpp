// lovemeter: the program's entry. The host brings up the emulated PC; the
// program then runs on it through its start-up stages and its exit chain.
#include "app/startup.h"
#include "platform/entry/host_main.h"
#include "support/exit_chain.h"

int main(int argc, char** argv) {
  return pc::RunOnHost(argc, argv, [] { return lm::RunProgram(lm::RunStartupStages); });
}
