// What the host itself answers on the command line before the program
// starts, as every Linux program does: --help, -h and --version as the first
// argument. Everything else is the program's, read as DOS would; a leading
// "--" only marks that the name after it (which may begin with a dash) is
// the program's first argument.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pc {

// The usage text and the version line, for standard output.
std::string UsageText();
std::string VersionText();

// The text to print and exit 0 with, when the first argument asks the host
// for it; nothing when the program is to run.
std::optional<std::string> HostAnswer(int argc, const char* const* argv);

// The command line the program sees: argv without a leading "--".
std::vector<const char*> ProgramArguments(int argc, const char* const* argv);

}  // namespace pc
