// Measures lovemeter in a terminal the way a user meets it: the program runs
// on a pseudo-terminal (80x25, 256 colours, UTF-8) and this program reads
// everything it writes. Reports time to the first frame, CPU while waiting
// at the form, bytes sent per character typed, and peak memory.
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

long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), {});
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

long PeakRssKib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s path/to/lovemeter\n", argv[0]);
    return 2;
  }
  winsize size{25, 80, 0, 0};
  int master = -1;
  const auto started = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("COLORTERM");
    execl(argv[1], argv[1], static_cast<char*>(nullptr));
    _exit(127);
  }
  // The program asks what the terminal can draw; a plain terminal answers
  // the device attributes at once. Each picture frame is marked as one.
  Drain(master, 5000, "\x1b[c");
  if (write(master, "\x1b[?62;22c", 10) != 10) return 1;
  const std::string first = Drain(master, 5000, "\x1b[?2026h");
  const double first_frame = Seconds(Clock::now() - started);

  // The show animating in mosaics for five seconds.
  const long show_cpu_before = CpuTicks(pid);
  const auto show_start = Clock::now();
  const std::string show = Drain(master, 5000);
  const double show_seconds = Seconds(Clock::now() - show_start);
  const double show_cpu = 100.0 * static_cast<double>(CpuTicks(pid) - show_cpu_before) /
                          sysconf(_SC_CLK_TCK) / show_seconds;
  std::size_t show_frames = 0;
  for (std::size_t at = 0; (at = show.find("\x1b[?2026h", at)) != std::string::npos; ++at)
    ++show_frames;

  if (write(master, "\r", 1) != 1) return 1;  // Enter ends the show
  Drain(master, 5000, "BERAPA KADAR CINTA");

  Drain(master, 1000);
  const long cpu_before = CpuTicks(pid);
  const auto wait_start = Clock::now();
  Drain(master, 10'000);
  const double waited = Seconds(Clock::now() - wait_start);
  const double cpu_percent =
      100.0 * static_cast<double>(CpuTicks(pid) - cpu_before) / sysconf(_SC_CLK_TCK) / waited;

  // Into the first name field: the first key replaces the name, then typing.
  std::vector<std::size_t> per_char;
  const std::string typed = "ROMEOANDJULIETFOREVER";
  for (char c : typed) {
    if (write(master, &c, 1) != 1) break;
    per_char.push_back(Drain(master, 120).size());
  }
  std::vector<std::size_t> sorted(per_char.begin() + 1, per_char.end());
  std::sort(sorted.begin(), sorted.end());
  const long rss = PeakRssKib(pid);

  if (write(master, "\x1b", 1) == 1) Drain(master, 300);
  if (write(master, "y", 1) == 1) Drain(master, 500);
  int status = 0;
  waitpid(pid, &status, 0);

  std::printf("time to first frame        %8.1f ms   (target <= 15; dialog 5, an emulator 680)\n",
              first_frame * 1000);
  std::printf("CPU waiting at the form    %8.3f %%    (target <= 0.2; dialog 0, an emulator 8)\n",
              cpu_percent);
  std::printf("bytes per typed character  %8zu      (median; target <= 24, dialog 23)\n",
              sorted.empty() ? 0 : sorted[sorted.size() / 2]);
  std::printf("peak RSS                   %8.1f MiB  (target <= 10; dialog 3, an emulator 67)\n",
              rss / 1024.0);
  std::printf("picture show, mosaics      %8.1f fps, %.1f %% CPU\n",
              static_cast<double>(show_frames) / show_seconds, show_cpu);
  std::printf("exit status                %8d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return 0;
}
