#include "support/command_line.h"

#include <string>

namespace lm {
namespace {
std::string g_first_argument;
}  // namespace

void SetCommandLine(int argc, const char* const* argv) {
  g_first_argument = argc > 1 && argv[1] != nullptr ? argv[1] : "";
}

String255 FirstArgument() {
  return String255(std::string_view(g_first_argument));
}

}  // namespace lm
