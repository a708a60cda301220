/*
 * Sends text to DOS standard output; outside text stays a string view, since String255 would cut
 * it at 255 characters.
 */
#include "support/console.h"

#include "platform/pc/dos/dos.h"
#include "platform/pc/visible_text.h"

namespace lm {

void WriteOutput(const String255& text) {
  pc::dos::WriteStandardOutput(text.View());
}

void WriteOutputLine(const String255& text) {
  WriteOutput(text);
  WriteOutput("\r\n");
}

void WriteOutputOutsideText(std::string_view text) {
  pc::dos::WriteStandardOutput(pc::VisibleText(text));
}

}  // namespace lm
