#include <cstdio>
#include <string>

#include "platform/entry/host_main.h"
#include "platform/pc/visible_text.h"

namespace pc {

int RefuseToStart(const std::string& error) {
  // The message may quote a setting's value: outside text, shown visibly.
  // (The web page shows standard error's lines where the screen would be.)
  std::fprintf(stderr, "lovemeter: %s\n", VisibleText(error).c_str());
  return 2;
}

}  // namespace pc
