/*
 * Unsent bytes are those in queued_ from offset sent_ on, so a partial write only moves the
 * offset, and the buffer is emptied once all of it has gone.
 */
#include "platform/terminal/tty_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace pc {

void TtyOutput::Write(std::string_view bytes) {
  if (fd_ < 0) return;
  queued_.append(bytes);
  Flush();
}

bool TtyOutput::Flush() {
  while (fd_ >= 0 && Busy()) {
    const ssize_t n = ::write(fd_, queued_.data() + sent_, queued_.size() - sent_);
    if (n > 0) {
      sent_ += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      break;
    } else {
      // Clears the queue and sets fd_ to -1, so this loop ends, Flush reports nothing waiting and
      // Drain stops too.
      Drop();  // the terminal is gone
    }
  }
  if (!Busy()) {
    queued_.clear();
    sent_ = 0;
  }
  return !Busy();
}

void TtyOutput::Drain(int timeout_ms) {
  // The end time is fixed once, so partial writes shorten the next poll instead of restarting the
  // wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!Flush()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd out{fd_, POLLOUT, 0};
    if (left.count() <= 0 || ::poll(&out, 1, static_cast<int>(left.count())) <= 0) return;
  }
}

void TtyOutput::Drop() {
  queued_.clear();
  sent_ = 0;
  fd_ = -1;
}

}  // namespace pc
