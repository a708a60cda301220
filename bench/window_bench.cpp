// Measures lovemeter's window display the way a user meets it: the program
// in a window on a virtual X server (Xvfb) of this program's own. Reports
// time to the window's first picture, CPU while waiting at the form (the
// program, and the X server drawing for it), peak memory, and the picture
// show's rhythm (each effect and pause) beside the modelled PC's.
//
//   window_bench path/to/lovemeter [display number, default 93]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "bench/show_rhythm.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    setsid();  // no controlling terminal, as from a desktop launcher
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// The sum over the process's threads of what `read` takes from each one's
// file `name` under /proc/PID/task.
template <typename Read>
int64_t SumOverThreads(pid_t pid, const char* name, Read read) {
  int64_t sum = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / name);
    sum += read(in);
  }
  return sum;
}

// Nanoseconds all of the process's threads have run: exact, where the
// kernel's user and system times count in whole ticks (10 ms), too coarse
// for a program that wakes for a few dozen microseconds.
int64_t CpuNanos(pid_t pid) {
  return SumOverThreads(pid, "schedstat", [](std::ifstream& in) {
    long long ns = 0;
    return in >> ns ? static_cast<int64_t>(ns) : 0;
  });
}

// The times any of the program's threads went to sleep and woke again
// (voluntary context switches); a preemption is the machine's load, not
// the program waking.
long WakeUps(pid_t pid) {
  return static_cast<long>(SumOverThreads(pid, "status", [](std::ifstream& in) {
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
        return static_cast<int64_t>(std::stol(line.substr(line.find(':') + 1)));
    }
    return int64_t{0};
  }));
}

long PeakRssKib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

Window FindWindow(Display* dpy, Window parent, const char* title) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (!XQueryTree(dpy, parent, &root, &up, &children, &count)) return 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    XWindowAttributes attrs{};
    if (XGetWindowAttributes(dpy, children[i], &attrs) && attrs.map_state == IsViewable &&
        XFetchName(dpy, children[i], &name) && name != nullptr && std::string(name) == title) {
      found = children[i];
    }
    if (name != nullptr) XFree(name);
    if (found == 0) found = FindWindow(dpy, children[i], title);
  }
  if (children != nullptr) XFree(children);
  return found;
}

// Something other than black in the window: the show has begun to draw.
bool ShowsPixels(Display* dpy, Window w) {
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(dpy, w, &attrs)) return false;
  XImage* image = XGetImage(dpy, w, 0, 0, static_cast<unsigned>(attrs.width),
                            static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool lit = false;
  for (int y = 0; y < attrs.height && !lit; y += 2) {
    for (int x = 0; x < attrs.width && !lit; x += 2) lit = XGetPixel(image, x, y) != 0;
  }
  XDestroyImage(image);
  return lit;
}

void Key(const std::string& display, const std::string& key) {
  const pid_t pid = Spawn({"xdotool", "key", key}, {"DISPLAY=" + display});
  waitpid(pid, nullptr, 0);
}

int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

// A digest of what the window shows; 0 when it cannot be read.
uint64_t WindowDigest(Display* dpy, Window w) {
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(dpy, w, &attrs)) return 0;
  XImage* image = XGetImage(dpy, w, 0, 0, static_cast<unsigned>(attrs.width),
                            static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
  if (image == nullptr) return 0;
  uint64_t digest = 1469598103934665603ull;  // FNV-1a over the rows
  for (int y = 0; y < attrs.height; ++y) {
    const auto* row =
        reinterpret_cast<const unsigned char*>(image->data + y * image->bytes_per_line);
    for (int i = 0; i < image->bytes_per_line; ++i) digest = (digest ^ row[i]) * 1099511628211ull;
  }
  XDestroyImage(image);
  return digest;
}

// The picture show's rhythm as the window shows it: the picture changes
// while an effect runs and stands still for the pause between pictures.
void ShowTiming(Display* dpy, const std::string& display, const char* binary) {
  const pid_t pid = Spawn({binary}, {"DISPLAY=" + display, "LOVEMETER_DISPLAY=window"});
  const auto started = Clock::now();
  Window w = 0;
  while (w == 0 && Seconds(Clock::now() - started) < 10)
    w = FindWindow(dpy, DefaultRootWindow(dpy), "lovemeter");
  std::vector<double> times;
  uint64_t last = 0;
  const auto start = Clock::now();
  while (w != 0 && Seconds(Clock::now() - start) < 24) {
    const uint64_t digest = WindowDigest(dpy, w);
    if (digest != 0 && digest != last) {
      last = digest;
      times.push_back(Seconds(Clock::now() - start));
    }
    Sleep(4);
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  bench::PrintShowRhythm("the window", times, 1);  // times[0]: the window's first black
}

struct Figures {
  double window_shown = 0;   // s
  double first_picture = 0;  // s
  double show_cpu = 0;       // % of a core
  double wait_cpu = 0;
  double server_cpu = 0;
  double wakes = 0;  // a second, waiting at the form
  long rss_kib = 0;
  int status = -1;
};

// One run of the program. With a size ("1000 1000"), the window is given
// that size as soon as it is up, as a user dragging its corner would.
Figures Measure(Display* dpy, const std::string& display, pid_t server, const char* program,
                const std::vector<std::string>& size) {
  Figures f;
  const auto started = Clock::now();
  std::vector<std::string> env = {"DISPLAY=" + display, "LOVEMETER_DISPLAY=window"};
  if (const char* driver = std::getenv("SDL_RENDER_DRIVER"))
    env.push_back(std::string("SDL_RENDER_DRIVER=") + driver);
  const pid_t pid = Spawn({program}, env);
  Window w = 0;
  while (w == 0 && Seconds(Clock::now() - started) < 10)
    w = FindWindow(dpy, DefaultRootWindow(dpy), "lovemeter");
  f.window_shown = Seconds(Clock::now() - started);
  if (!size.empty() && w != 0) {
    const pid_t resize =
        Spawn({"xdotool", "windowsize", "--sync", std::to_string(w), size[0], size[1]},
              {"DISPLAY=" + display});
    waitpid(resize, nullptr, 0);
  }
  while (w != 0 && !ShowsPixels(dpy, w) && Seconds(Clock::now() - started) < 10) {
  }
  f.first_picture = Seconds(Clock::now() - started);

  // The show animating for three seconds.
  const int64_t show_cpu_before = CpuNanos(pid);
  auto show_start = Clock::now();
  Sleep(3000);
  f.show_cpu = 100.0 * static_cast<double>(CpuNanos(pid) - show_cpu_before) / 1e9 /
               Seconds(Clock::now() - show_start);

  Key(display, "Return");  // Enter ends the show
  Sleep(2000);
  const int64_t cpu_before = CpuNanos(pid), server_before = CpuNanos(server);
  const long wakes_before = WakeUps(pid);
  const auto wait_start = Clock::now();
  Sleep(20'000);
  const double waited = Seconds(Clock::now() - wait_start);
  const double per_ns = 100.0 / 1e9 / waited;
  f.wait_cpu = per_ns * static_cast<double>(CpuNanos(pid) - cpu_before);
  f.server_cpu = per_ns * static_cast<double>(CpuNanos(server) - server_before);
  f.wakes = static_cast<double>(WakeUps(pid) - wakes_before) / waited;
  f.rss_kib = PeakRssKib(pid);

  Key(display, "Escape");
  Sleep(300);
  Key(display, "y");
  Sleep(300);
  Key(display, "space");  // no need to hold the notice
  int status = 0;
  for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i) Sleep(50);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, WNOHANG);
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s path/to/lovemeter [display number]\n", argv[0]);
    return 2;
  }
  const std::string number = argc > 2 ? argv[2] : "93";
  const std::string display = ":" + number;
  if (std::filesystem::exists("/tmp/.X11-unix/X" + number)) {
    std::fprintf(stderr, "window_bench: display %s is taken; name another\n", display.c_str());
    return 1;
  }
  const pid_t server =
      Spawn({"Xvfb", display, "-screen", "0", "1600x1200x24", "-nolisten", "tcp"}, {});
  Display* dpy = nullptr;
  for (int i = 0; i < 100 && dpy == nullptr; ++i) {
    Sleep(50);
    dpy = XOpenDisplay(display.c_str());
  }
  if (dpy == nullptr) {
    std::fprintf(stderr, "window_bench: Xvfb did not start on %s\n", display.c_str());
    kill(server, SIGTERM);
    return 1;
  }
  XSetErrorHandler(IgnoreXError);

  // The first window's own size (whole-pixel blocks), then one between
  // whole sizes (sharp scaling).
  const Figures whole = Measure(dpy, display, server, argv[1], {});
  const Figures sharp = Measure(dpy, display, server, argv[1], {"1000", "1000"});
  ShowTiming(dpy, display, argv[1]);
  XCloseDisplay(dpy);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);

  std::printf("time to first frame        %8.1f ms   (the window on the screen)\n",
              whole.window_shown * 1000);
  std::printf("first picture pixels       %8.1f ms   (the show's first lit pixels in it)\n",
              whole.first_picture * 1000);
  for (const auto& [name, f] :
       {std::pair{"1280x960, whole pixels", whole}, std::pair{"1000x1000, sharp      ", sharp}}) {
    std::printf("%s\n", name);
    std::printf("  CPU waiting at the form  %8.3f %%    (target <= 0.1; the X server %.3f %%)\n",
                f.wait_cpu, f.server_cpu);
    std::printf("  wake-ups at the form     %8.1f /s   (target <= 10)\n", f.wakes);
    std::printf("  picture show             %8.1f %% CPU\n", f.show_cpu);
    std::printf("  peak RSS                 %8.1f MiB\n", f.rss_kib / 1024.0);
    std::printf("  exit status              %8d\n", f.status);
  }
  return 0;
}
