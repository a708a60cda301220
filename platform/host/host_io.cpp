/*
 * Writes a buffer to a descriptor in a loop that resumes after each short write, and waits with
 * poll when the descriptor would block.
 */
#include "platform/host/host_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace pc {
namespace {

constexpr int kStallTimeoutMs = 1000;

}  // namespace

std::size_t WriteAll(int fd, std::span<const uint8_t> bytes, int* error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The timeout starts afresh at each stall, so a slow reader that keeps taking bytes is never
      // given up on.
      pollfd out{fd, POLLOUT, 0};
      if (::poll(&out, 1, kStallTimeoutMs) > 0) continue;
      if (error != nullptr) *error = EAGAIN;
      break;
    }
    // A write of zero bytes sets no errno, so it is reported as EIO.
    if (error != nullptr) *error = n < 0 ? errno : EIO;
    break;
  }
  return done;
}

std::size_t WriteAll(int fd, std::string_view bytes, int* error) {
  return WriteAll(fd, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                  error);
}

}  // namespace pc
