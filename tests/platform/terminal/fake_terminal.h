// A terminal played by a test or a benchmark: the program runs on a
// pseudo-terminal and this side reads all it writes, answering its start-up
// questions like a sixel terminal, a kitty terminal, or one that answers
// nothing. Answers come in two pieces, as a slow line may bring them.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fake_terminal {

// kLate: the sixel terminal's answers, but only once the program's form is
// up, after the picture show. kAfterFirstFrame: the sixel terminal's
// answers once the program has drawn its first picture frame. kHostile: a
// sixel terminal claiming cells and images no screen has.
enum class Answers { kSixel, kKitty, kSilent, kLate, kAfterFirstFrame, kHostile };

inline const char* AnswersName(Answers a) {
  return a == Answers::kSixel             ? "sixel"
         : a == Answers::kKitty           ? "kitty"
         : a == Answers::kLate            ? "late"
         : a == Answers::kAfterFirstFrame ? "after the first frame"
         : a == Answers::kHostile         ? "hostile"
                                          : "silent";
}

using Clock = std::chrono::steady_clock;

struct Arrival {
  Clock::time_point when;
  std::size_t at;  // offset into the output where the bytes start
};

class FakeTerminal {
 public:
  // The sixel terminal has 10x20-pixel cells and says so only when asked
  // (CSI 16 t); the kitty terminal's 9x18 cells are in the window size.
  // `args` follow the program's name; `workdir` is where it starts.
  FakeTerminal(Answers answers, const std::string& binary,
               const std::vector<std::pair<std::string, std::string>>& env = {}, int columns = 80,
               int rows = 25, const std::vector<std::string>& args = {},
               const std::string& workdir = "")
      : answers_(answers) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    if (answers == Answers::kKitty) {
      size.ws_xpixel = static_cast<unsigned short>(columns * 9);
      size.ws_ypixel = static_cast<unsigned short>(rows * 18);
    }
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      unsetenv("COLORTERM");
      unsetenv("TMUX");
      unsetenv("TERM_PROGRAM");
      unsetenv("LOVEMETER_GRAPHICS");
      unsetenv("LOVEMETER_COLORS");
      unsetenv("LOVEMETER_DISPLAY");
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      if (!workdir.empty() && chdir(workdir.c_str()) != 0) _exit(126);
      std::vector<char*> argv{const_cast<char*>(binary.c_str())};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~FakeTerminal() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  FakeTerminal(const FakeTerminal&) = delete;
  FakeTerminal& operator=(const FakeTerminal&) = delete;

  bool started() const { return pid_ > 0 && master_ >= 0; }
  pid_t pid() const { return pid_; }
  // The terminal's side of the pty: its modes and size are the program's.
  int master() const { return master_; }
  // Answers `question` with `reply` too, whatever kind of terminal this is.
  void AlsoAnswer(const std::string& question, const std::string& reply) {
    extra_.emplace_back(question, reply);
  }
  // The window is resized, as a user or the window system does.
  void Resize(int columns, int rows) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    ioctl(master_, TIOCSWINSZ, &size);
  }
  // The pause between an answer's two pieces: longer than any wait the
  // program keeps for the rest of a sequence.
  void set_reply_pause_ms(int ms) { reply_pause_ms_ = ms; }
  // Each answer cut right after its ESC instead of in its middle.
  void set_reply_cut_after_esc(bool cut) { reply_cut_after_esc_ = cut; }

  // Reads for `ms`, or until `until` has come. bytes_per_second > 0: a
  // slow terminal that takes no more than that.
  void Read(int ms, const std::string& until = "", std::size_t bytes_per_second = 0) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    const std::size_t chunk = bytes_per_second > 0 ? 4096 : 65536;
    while (Clock::now() < end) {
      pollfd p{master_, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (poll(&p, 1, std::clamp<int>(static_cast<int>(left.count()), 1, 20)) <= 0) {
        Answer();
        continue;
      }
      char buf[65536];
      const ssize_t n = read(master_, buf, chunk);
      if (n <= 0) {
        if (n < 0 && errno == EAGAIN) continue;
        break;  // the program has ended
      }
      arrivals_.push_back({Clock::now(), output_.size()});
      output_.append(buf, static_cast<std::size_t>(n));
      Answer();
      if (!until.empty() && output_.find(until, until_from_) != std::string::npos) {
        until_from_ = output_.size();
        return;
      }
      if (bytes_per_second > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(
            static_cast<int64_t>(n) * 1'000'000 / static_cast<int64_t>(bytes_per_second)));
      }
    }
  }
  void Type(const std::string& keys) {
    for (char c : keys) {
      while (write(master_, &c, 1) != 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Writes `bytes` whole as fast as the program takes them (a paste, a
  // flood), reading what it writes meanwhile.
  void Send(const std::string& bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      const ssize_t n =
          write(master_, bytes.data() + at, std::min<std::size_t>(4096, bytes.size() - at));
      if (n > 0) {
        at += static_cast<std::size_t>(n);
      } else if (n < 0 && errno != EAGAIN) {
        return;
      } else {
        Read(1);
      }
    }
  }
  // Waits for the program to end; its exit status, or -1.
  int Wait(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      Read(50);
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    return -1;
  }

  const std::string& output() const { return output_; }
  const std::vector<Arrival>& arrivals() const { return arrivals_; }
  // Where the questions end: the device-attributes query, sent last.
  std::size_t QueriesEnd() const {
    const std::size_t at = output_.find("\x1b[c");
    return at == std::string::npos ? 0 : at + 3;
  }

 private:
  void Reply(const std::string& bytes) {
    // In two pieces, with a pause: the program must put them together.
    const std::size_t half = reply_cut_after_esc_ ? 1 : bytes.size() / 2;
    for (const std::string& piece : {bytes.substr(0, half), bytes.substr(half)}) {
      if (write(master_, piece.data(), piece.size()) < 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(reply_pause_ms_));
    }
  }

  void Answer() {
    for (const auto& [question, reply] : extra_) {
      if (answered_.contains(question) || output_.find(question) == std::string::npos) continue;
      answered_[question] = true;
      Reply(reply);
    }
    if (answers_ == Answers::kSilent) return;
    if (answers_ == Answers::kLate) {
      if (output_.find("BERAPA KADAR CINTA") == std::string::npos) return;
    }
    if (answers_ == Answers::kAfterFirstFrame) {
      if (output_.find("\x1b[?2026l") == std::string::npos) return;
    }
    const std::vector<std::pair<std::string, std::string>> sixel = {
        {"\x1b[?1;1;0S", "\x1b[?1;0;256S"},      {"\x1b[?2;1;0S", "\x1b[?2;0;1000;1000S"},
        {"\x1b[16t", "\x1b[6;20;10t"},           {"\x1bP$qm\x1b\\", "\x1bP1$r0;48;5;16m\x1b\\"},
        {"\x1b[c", "\x1b[?63;1;2;4;6;9;15;22c"},
    };
    const std::vector<std::pair<std::string, std::string>> kitty = {
        {"a=q,t=d,f=24;AAAA\x1b\\", "\x1b_Gi=31;OK\x1b\\"},
        {"\x1b[?1;1;0S", "\x1b[?1;3S"},
        {"\x1bP$qm\x1b\\", "\x1bP1$r0;48:2:1:2:3m\x1b\\"},
        {"\x1b[c", "\x1b[?62;c"},
    };
    const std::vector<std::pair<std::string, std::string>> hostile = {
        {"\x1b[?2;1;0S", "\x1b[?2;0;40000000;40000000S"},
        {"\x1b[16t", "\x1b[6;30000;30000t"},
        {"\x1b[c", "\x1b[?63;1;2;4;6;9;15;22c"},
    };
    const auto& table = answers_ == Answers::kKitty     ? kitty
                        : answers_ == Answers::kHostile ? hostile
                                                        : sixel;
    // Each question is answered once, when it has come whole, in the order
    // the program asked them.
    std::vector<std::pair<std::size_t, std::string>> due;
    for (const auto& [question, reply] : table) {
      if (answered_.contains(question)) continue;
      const std::size_t at = output_.find(question);
      if (at == std::string::npos) continue;
      answered_[question] = true;
      due.emplace_back(at, reply);
    }
    std::sort(due.begin(), due.end());
    for (const auto& [at, reply] : due) Reply(reply);
  }

  Answers answers_;
  int reply_pause_ms_ = 5;
  bool reply_cut_after_esc_ = false;
  pid_t pid_ = -1;
  int master_ = -1;
  std::string output_;
  std::vector<Arrival> arrivals_;
  std::map<std::string, bool> answered_;
  std::vector<std::pair<std::string, std::string>> extra_;
  std::size_t until_from_ = 0;
};

}  // namespace fake_terminal
