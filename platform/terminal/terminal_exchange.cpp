/*
 * Puts the start-up questions to the terminal and feeds what comes back to the caller's parser,
 * blocking until the answers are in, the time is up or the terminal fails. One deadline covers
 * both writing and reading, so a slow write leaves less time for the answers.
 */
#include "platform/terminal/terminal_exchange.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace pc {
namespace {

bool WriteAll(int fd, std::string_view bytes, std::chrono::steady_clock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    pollfd out{fd, POLLOUT, 0};
    // The time left is worked out anew for each wait. It must be above zero, as poll takes a
    // negative timeout to mean no limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || ::poll(&out, 1, static_cast<int>(left.count())) <= 0) return false;
  }
  return true;
}

}  // namespace

TerminalReplies AskTerminal(int tty_fd, int timeout_ms, ReplyParser* parser, std::string* typed) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  if (!WriteAll(tty_fd, TerminalQueryBytes(), deadline)) return parser->replies();
  while (!parser->replies().answered) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd in{tty_fd, POLLIN, 0};
    const int ready = ::poll(&in, 1, static_cast<int>(left.count()));
    // A signal does not extend the wait: the next round counts from the same deadline.
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(in.revents & POLLIN)) {
      if (ready > 0) break;  // hung up
      continue;
    }
    char buffer[1024];
    const ssize_t n = ::read(tty_fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    parser->Feed(std::string_view(buffer, static_cast<std::size_t>(n)), typed);
  }
  // After a timeout Finish is not called, so the same parser can be fed the rest later.
  if (parser->replies().answered) parser->Finish(typed);
  return parser->replies();
}

}  // namespace pc
