// What goes to the terminal, written without ever blocking: bytes the
// terminal has not taken yet wait here, and the display asks whether the
// last frame has gone before it makes the next picture (a slow terminal
// costs frames, never the emulated PC's time).
#pragma once

#include <string>
#include <string_view>

namespace pc {

class TtyOutput {
 public:
  void set_fd(int fd) { fd_ = fd; }
  // Queues bytes and writes what the terminal takes now.
  void Write(std::string_view bytes);
  // Writes what the terminal takes now; true when nothing waits.
  bool Flush();
  // Waits up to timeout_ms for everything to go (at the end of the run).
  void Drain(int timeout_ms);
  bool Busy() const { return sent_ < queued_.size(); }
  std::size_t waiting() const { return queued_.size() - sent_; }
  // Nothing more is sent (the terminal is gone).
  void Drop();

 private:
  int fd_ = -1;
  std::string queued_;
  std::size_t sent_ = 0;
};

}  // namespace pc
