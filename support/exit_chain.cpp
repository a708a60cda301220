#include "support/exit_chain.h"

#include <exception>

#include "platform/pc/program_end.h"
#include "support/console.h"
#include "support/text_file.h"

namespace lm {

ExitProcedure ExitChain = nullptr;

namespace {
constexpr int kLostTextExitCode = 1;
}  // namespace

void Halt(int exit_code) {
  // An exit procedure that ends the program itself only carries the chain on.
  while (ExitChain != nullptr) {
    ExitProcedure procedure = ExitChain;
    ExitChain = nullptr;
    procedure();
  }
  // Records handed to a text file still in its buffer reach the file at
  // every end, not only when the program closes the file itself.
  FlushOpenTextFiles();
  // Text that never reached its file is reported after everything else the
  // program printed, and the program does not end as a success.
  if (ReportLostText() && exit_code == 0) exit_code = kLostTextExitCode;
  pc::EndProcess(exit_code);
}

int RunProgram(const std::function<void()>& body) {
  pc::SetEndRequestHandler(&Halt);
  pc::SetFlushFilesHandler(&FlushOpenTextFiles);
  const int code = pc::RunProcess([&] {
    try {
      body();
    } catch (const std::exception& error) {
      // A run-time error ends the program like every fatal failure: its
      // message, then the exit chain, exit code 1.
      WriteOutput("\r\nRuntime error: ");
      WriteOutputLine(String255(std::string_view(error.what())));
      Halt(1);
    }
    Halt(0);
  });
  pc::SetEndRequestHandler(nullptr);
  pc::SetFlushFilesHandler(nullptr);
  return code;
}

}  // namespace lm
