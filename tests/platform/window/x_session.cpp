#include "tests/platform/window/x_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace lmtest {
namespace {

Display* Dpy(void* p) {
  return static_cast<Display*>(p);
}

bool FindProgram(const std::string& name) {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    if (::access((std::string(dir) + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

pid_t Spawn(const std::vector<std::string>& args, const std::string& display) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

unsigned long FindByTitle(Display* dpy, Window parent, const std::string& title) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(dpy, parent, &root, &up, &children, &count)) return 0;
  unsigned long found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attrs{};
    char* name = nullptr;
    if (XGetWindowAttributes(dpy, children[i], &attrs) && attrs.map_state == IsViewable &&
        XFetchName(dpy, children[i], &name) && name != nullptr) {
      if (title == name) found = children[i];
    }
    if (name != nullptr) XFree(name);
    if (found == 0) found = FindByTitle(dpy, children[i], title);
  }
  if (children != nullptr) XFree(children);
  return found;
}

// A request that fails (a window gone, or partly off the screen) makes
// its call fail, not the test process exit.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

// One 8-bit colour channel of a TrueColor pixel.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
  return mask == 0 ? 0 : static_cast<uint8_t>((pixel & mask) >> __builtin_ctzl(mask));
}

// The process the X server's lock file names.
pid_t LockHolder(const std::string& lock) {
  std::ifstream in(lock);
  long pid = -1;
  in >> pid;
  return static_cast<pid_t>(pid);
}

}  // namespace

XSession::XSession(const std::vector<int>& numbers, int width, int height) {
  if (!FindProgram("Xvfb")) {
    error_ = "Xvfb is not installed (Debian package xvfb)";
    return;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  for (int number : numbers) {
    const std::string digits = std::to_string(number);
    std::string name = ":", socket = "/tmp/.X11-unix/X", lock = "/tmp/.X";
    name += digits;
    socket += digits;
    lock += digits;
    lock += "-lock";
    // Someone else's server on that number: leave it alone.
    if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) {
      continue;
    }
    const pid_t pid = Spawn({"Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp"}, "");
    for (int i = 0; i < 100 && connection_ == nullptr; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) break;  // it gave up
      connection_ = XOpenDisplay(name.c_str());
      // A server that another run started on the same number at the same
      // moment: the lock file names the one that won, and only ours is ours
      // to use.
      if (connection_ != nullptr && LockHolder(lock) != pid) {
        XCloseDisplay(static_cast<Display*>(connection_));
        connection_ = nullptr;
        break;
      }
    }
    if (connection_ != nullptr) {
      XSetErrorHandler(IgnoreXError);
      server_ = pid;
      name_ = name;
      return;
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
  error_ = "no X server could be started on the test's displays";
}

XSession::~XSession() {
  if (window_manager_ > 0) {
    ::kill(window_manager_, SIGTERM);
    ::waitpid(window_manager_, nullptr, 0);
  }
  if (connection_ != nullptr) XCloseDisplay(Dpy(connection_));
  if (server_ > 0) {
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
  }
}

unsigned long XSession::WaitForWindow(const std::string& title, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < end) {
    Display* dpy = Dpy(connection_);
    if (const unsigned long w = FindByTitle(dpy, DefaultRootWindow(dpy), title); w != 0) return w;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

bool XSession::WindowSize(unsigned long window, int* width, int* height) {
  XWindowAttributes attrs{};
  if (!XGetWindowAttributes(Dpy(connection_), window, &attrs)) return false;
  *width = attrs.width;
  *height = attrs.height;
  return true;
}

std::string XSession::Title(unsigned long window) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(Dpy(connection_), window, &name) && name != nullptr) title = name;
  if (name != nullptr) XFree(name);
  return title;
}

pc::RgbImage XSession::Capture(unsigned long window) {
  pc::RgbImage image;
  int width = 0, height = 0;
  if (!WindowSize(window, &width, &height)) return image;
  XImage* x = XGetImage(Dpy(connection_), window, 0, 0, static_cast<unsigned>(width),
                        static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (x == nullptr) return image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x0 = 0; x0 < width; ++x0) {
      const unsigned long p = XGetPixel(x, x0, y);
      image.At(x0, y) = {Channel(p, x->red_mask), Channel(p, x->green_mask),
                         Channel(p, x->blue_mask)};
    }
  }
  XDestroyImage(x);
  return image;
}

bool XSession::RequestClose(unsigned long window) {
  Display* dpy = Dpy(connection_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(dpy, window, False, NoEventMask, &event) != 0;
  XFlush(dpy);
  return sent;
}

bool XSession::Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"xdotool"};
  all.insert(all.end(), args.begin(), args.end());
  const pid_t pid = Spawn(all, name_);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool XSession::OfferSelection(const std::string& selection, const std::string& file) {
  if (!FindProgram("xclip")) return false;
  // xclip stays behind, answering for the selection, and returns at once.
  const pid_t pid = Spawn({"xclip", "-selection", selection, "-i", file}, name_);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool XSession::StartWindowManager() {
  if (connection_ == nullptr || !FindProgram("openbox")) return false;
  window_manager_ = Spawn({"openbox", "--sm-disable"}, name_);
  // A window manager owns the screen's WM_S0 selection once it manages.
  Display* dpy = Dpy(connection_);
  const Atom manager = XInternAtom(dpy, "WM_S0", False);
  for (int i = 0; i < 200; ++i) {
    if (XGetSelectionOwner(dpy, manager) != None) return true;
    int status = 0;
    if (::waitpid(window_manager_, &status, WNOHANG) == window_manager_) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void XSession::KillServer() {
  // Our own connection goes first: Xlib would end this process on it.
  if (connection_ != nullptr) XCloseDisplay(Dpy(connection_));
  connection_ = nullptr;
  if (server_ > 0) {
    ::kill(server_, SIGKILL);
    ::waitpid(server_, nullptr, 0);
    // Killed, it left its lock and socket behind, which would keep the
    // display number from later runs. Only while the lock still names it:
    // another run's server may already have taken the number over (a lock
    // whose process is gone is free to take), and its socket is not ours.
    const std::string digits = name_.substr(1);
    const std::string lock = "/tmp/.X" + digits + "-lock";
    if (LockHolder(lock) == server_) {
      std::error_code ignored;
      std::filesystem::remove("/tmp/.X11-unix/X" + digits, ignored);
      std::filesystem::remove(lock, ignored);
    }
  }
  server_ = -1;
}

}  // namespace lmtest
