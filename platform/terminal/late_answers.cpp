/*
 * Polls the terminal and feeds what it sends to the input until no answer is due, the deadline
 * passes or the terminal is gone.
 */
#include "platform/terminal/late_answers.h"

#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal_input.h"
#include "platform/terminal/tty_session.h"
#include "platform/video/display_pacer.h"

namespace pc {

void AwaitLateAnswers(TtySession& tty, TerminalInput& input, const DisplayPacer& clock) {
  while (!tty.gone()) {
    const std::optional<int64_t> end = input.AnswerWaitEnd();
    if (!end) return;
    const int64_t left = *end - clock.Now();
    if (left <= 0) return;
    pollfd in{tty.fd(), POLLIN, 0};
    // Rounded up to whole milliseconds: 300 us left waits 1 ms, where rounding down would spin on
    // a zero wait. A timeout goes back to the checks above.
    if (::poll(&in, 1, static_cast<int>((left + 999) / 1000)) <= 0) continue;
    uint8_t buffer[1024];
    const long n = tty.Read(buffer, sizeof buffer);
    if (n < 0) return;
    std::vector<HostKey> too_late;  // keys typed now come too late to count
    input.Feed(std::string_view(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n)),
               clock.Now(), &too_late);
  }
}

}  // namespace pc
