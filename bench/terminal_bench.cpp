// Measures lovemeter in a terminal the way a user meets it: the program runs
// on a pseudo-terminal (80x25, 256 colours, UTF-8) and this program reads
// everything it writes. Reports time to the first frame (on a terminal that
// answers, on one that answers nothing, and at 250x80), CPU while waiting
// at the form, the bytes the form's clock costs a second, bytes sent per
// character typed, and peak memory.
//
//   terminal_bench path/to/lovemeter
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/show_rhythm.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Reads what the program writes for up to `ms`, or until `until` shows up.
std::string Drain(int fd, int ms, const std::string& until = "") {
  std::string got;
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
    if (poll(&p, 1, std::max(left, 1)) <= 0) continue;
    char buf[65536];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
    if (!until.empty() && got.find(until) != std::string::npos) break;
  }
  return got;
}

// The first output within first_ms, and what follows it with no gap longer
// than quiet_ms: one frame.
std::string Burst(int fd, int first_ms, int quiet_ms) {
  std::string got;
  for (int wait = first_ms;; wait = quiet_ms) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, wait) <= 0) return got;
    char buf[65536];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return got;
    got.append(buf, static_cast<std::size_t>(n));
  }
}

long StatusField(pid_t pid, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  const std::string key = name;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return -1;
}

// CPU time in seconds, to the nanosecond (the scheduler's own count: the
// clock-tick counts of /proc/pid/stat are too coarse for an idle program).
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double nanoseconds = 0;
  in >> nanoseconds;
  return nanoseconds / 1e9;
}

long PeakRssKib(pid_t pid) {
  return StatusField(pid, "VmHWM:");
}

// Context switches: each one a time the program slept and woke again.
long WakeUps(pid_t pid) {
  return StatusField(pid, "voluntary_ctxt_switches:") +
         StatusField(pid, "nonvoluntary_ctxt_switches:");
}

struct Run {
  pid_t pid = -1;
  int master = -1;
};

Run Launch(const char* binary, unsigned short columns, unsigned short rows, bool answers = true) {
  winsize size{rows, columns, 0, 0};
  Run run;
  run.pid = forkpty(&run.master, nullptr, nullptr, &size);
  if (run.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("COLORTERM");
    unsetenv("TMUX");
    execl(binary, binary, static_cast<char*>(nullptr));
    _exit(127);
  }
  // The program asks what the terminal can draw; a plain terminal answers
  // the device attributes at once, a silent one never.
  if (!answers) return run;
  Drain(run.master, 5000, "\x1b[c");
  if (write(run.master, "\x1b[?62;22c", 10) != 10) run.pid = -1;
  return run;
}

int Finish(const Run& run) {
  if (write(run.master, "\x1b", 1) == 1) Drain(run.master, 300);
  if (write(run.master, "y", 1) == 1) Drain(run.master, 500);
  int status = 0;
  waitpid(run.pid, &status, 0);
  close(run.master);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// From the start to the first picture frame, in seconds.
double FirstFrame(const char* binary, unsigned short columns, unsigned short rows, bool answers) {
  const auto started = Clock::now();
  Run run = Launch(binary, columns, rows, answers);
  Drain(run.master, 5000, "\x1b[?2026h");
  const double seconds = Seconds(Clock::now() - started);
  if (write(run.master, "\r", 1) == 1) Drain(run.master, 5000, "BERAPA KADAR CINTA");
  Finish(run);
  return seconds;
}

// The median of a few runs: one start says little on a loaded machine.
double MedianFirstFrame(const char* binary, unsigned short columns, unsigned short rows,
                        bool answers) {
  constexpr int kRuns = 5;
  std::vector<double> times;
  times.reserve(kRuns);
  for (int i = 0; i < kRuns; ++i) times.push_back(FirstFrame(binary, columns, rows, answers));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// What the form's clock costs while nobody types: every byte written in
// ten seconds at the form, a second.
double ClockBytesPerSecond(const char* binary, unsigned short columns, unsigned short rows) {
  const Run run = Launch(binary, columns, rows);
  Drain(run.master, 5000, "\x1b[?2026h");
  if (write(run.master, "\r", 1) == 1) Drain(run.master, 5000, "BERAPA KADAR CINTA");
  Drain(run.master, 1500);
  const auto start = Clock::now();
  const std::string idle = Drain(run.master, 10'000);
  const double seconds = Seconds(Clock::now() - start);
  Finish(run);
  return static_cast<double>(idle.size()) / seconds;
}

// The picture show's rhythm as the terminal sees it: output comes in bursts
// while an effect runs and stops for the pause between pictures.
void ShowTiming(const char* binary) {
  const Run run = Launch(binary, 80, 25);
  Drain(run.master, 5000, "\x1b[?2026h");
  std::vector<double> times;
  const auto start = Clock::now();
  const auto end = start + std::chrono::seconds(24);
  while (Clock::now() < end) {
    pollfd p{run.master, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buf[65536];
    if (read(run.master, buf, sizeof buf) <= 0) break;
    times.push_back(Seconds(Clock::now() - start));
  }
  if (write(run.master, "\r", 1) == 1) Drain(run.master, 5000, "BERAPA KADAR CINTA");
  Finish(run);
  bench::PrintShowRhythm("a terminal", times);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s path/to/lovemeter [--no-show-timing]\n", argv[0]);
    return 2;
  }
  const auto started = Clock::now();
  const Run run = Launch(argv[1], 80, 25);
  const pid_t pid = run.pid;
  const int master = run.master;
  // Each picture frame is marked as one.
  const std::string first = Drain(master, 5000, "\x1b[?2026h");
  const double first_frame = Seconds(Clock::now() - started);

  // The show animating in mosaics for five seconds.
  const double show_cpu_before = CpuSeconds(pid);
  const auto show_start = Clock::now();
  const std::string show = Drain(master, 5000);
  const double show_seconds = Seconds(Clock::now() - show_start);
  const double show_cpu = 100.0 * (CpuSeconds(pid) - show_cpu_before) / show_seconds;
  std::size_t show_frames = 0;
  for (std::size_t at = 0; (at = show.find("\x1b[?2026h", at)) != std::string::npos; ++at)
    ++show_frames;

  if (write(master, "\r", 1) != 1) return 1;  // Enter ends the show
  Drain(master, 5000, "BERAPA KADAR CINTA");

  Drain(master, 1000);
  const double cpu_before = CpuSeconds(pid);
  const long wakes_before = WakeUps(pid);
  const auto wait_start = Clock::now();
  const std::string idle = Drain(master, 10'000);
  const double waited = Seconds(Clock::now() - wait_start);
  const double cpu_percent = 100.0 * (CpuSeconds(pid) - cpu_before) / waited;
  const double wakes_per_second = static_cast<double>(WakeUps(pid) - wakes_before) / waited;
  const double clock_bytes = static_cast<double>(idle.size()) / waited;

  // Into the first name field: the first key replaces the name, then typing
  // for a few seconds, so that the form's clock redraws between keys.
  std::vector<std::size_t> per_char;
  int shared_with_clock = 0;
  // Short enough for the field: a longer name scrolls, and each key then
  // redraws the whole field.
  const std::string typed = "ROMEOANDJULIETFOREV";
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if (write(master, &c, 1) != 1) break;
    // The key's own frame: the first output after it, and whatever
    // follows within a few milliseconds.
    const std::string frame = Burst(master, 500, 10);
    Drain(master, 240);
    if (i == 0) continue;  // the first key replaces the name: the field redrawn
    // A frame the clock's redraw (row 1, its move written "1;" or, row 1
    // being the default, ";") shares with the key says nothing of what the
    // key costs.
    if (frame.find("\x1b[1;") != std::string::npos || frame.find("\x1b[;") != std::string::npos) {
      ++shared_with_clock;
      continue;
    }
    per_char.push_back(frame.size());
  }
  // Backspace through what was typed, as slowly, the clock redrawn between.
  std::vector<std::size_t> per_rubout;
  for (int i = 0; i < 8; ++i) {
    if (write(master, "\x7f", 1) != 1) break;
    const std::string frame = Burst(master, 500, 10);
    Drain(master, 240);
    if (frame.find("\x1b[1;") != std::string::npos || frame.find("\x1b[;") != std::string::npos) {
      continue;
    }
    per_rubout.push_back(frame.size());
  }
  std::sort(per_rubout.begin(), per_rubout.end());
  std::vector<std::size_t> sorted = per_char;
  std::sort(sorted.begin(), sorted.end());
  const long rss = PeakRssKib(pid);
  const int status = Finish(run);

  // A large terminal: nothing the program keeps may grow with it.
  const Run large = Launch(argv[1], 250, 80);
  Drain(large.master, 3000);
  if (write(large.master, "\r", 1) == 1) Drain(large.master, 5000, "BERAPA KADAR CINTA");
  Drain(large.master, 500);
  const long large_rss = PeakRssKib(large.pid);
  Finish(large);

  const double silent_first = MedianFirstFrame(argv[1], 80, 25, false);
  const double large_first = MedianFirstFrame(argv[1], 250, 80, true);
  const double large_silent_first = MedianFirstFrame(argv[1], 250, 80, false);
  const double large_clock = ClockBytesPerSecond(argv[1], 250, 80);
  std::printf("time to first frame        %8.1f ms   (target <= 6; dialog 5, an emulator 680)\n",
              first_frame * 1000);
  std::printf("  on a silent terminal     %8.1f ms   (median of 5; target <= 10)\n",
              silent_first * 1000);
  std::printf("  at 250x80                %8.1f ms   (median of 5; target <= 6), silent %.1f ms\n",
              large_first * 1000, large_silent_first * 1000);
  std::printf(
      "the clock at the form      %8.1f B/s  (target <= 12), at 250x80 %.1f B/s (target <= 16)\n",
      clock_bytes, large_clock);
  std::printf("CPU waiting at the form    %8.3f %%    (target <= 0.05; dialog 0, an emulator 8)\n",
              cpu_percent);
  std::printf("wake-ups at the form       %8.1f /s   (target <= 20)\n", wakes_per_second);
  std::printf("bytes per typed character  %8zu      (median)\n",
              sorted.empty() ? 0 : sorted[sorted.size() / 2]);
  std::printf(
      "                           %8zu      (most, across clock redraws; target <= 8; %d "
      "frames shared with the clock left out)\n",
      sorted.empty() ? 0 : sorted.back(), shared_with_clock);
  std::printf("bytes per Backspace        %8zu      (median), %zu most (target <= 8)\n",
              per_rubout.empty() ? 0 : per_rubout[per_rubout.size() / 2],
              per_rubout.empty() ? 0 : per_rubout.back());
  std::printf("peak RSS, 80x25            %8.1f MiB  (target <= 7; dialog 3, an emulator 67)\n",
              rss / 1024.0);
  std::printf("peak RSS, 250x80           %8.1f MiB  (target <= 7)\n", large_rss / 1024.0);
  std::printf("picture show, mosaics      %8.1f fps, %.1f %% CPU\n",
              static_cast<double>(show_frames) / show_seconds, show_cpu);
  std::printf("exit status                %8d\n", status);
  if (argc < 3 || std::string(argv[2]) != "--no-show-timing") ShowTiming(argv[1]);
  return 0;
}
