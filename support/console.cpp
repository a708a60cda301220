#include "support/console.h"

#include "platform/dos.h"

namespace lm {

void WriteOutput(const String255& text) {
  pc::dos::WriteStandardOutput(text.View());
}

void WriteOutputLine(const String255& text) {
  WriteOutput(text);
  WriteOutput("\r\n");
}

}  // namespace lm
