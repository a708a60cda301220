#include "platform/pc/dos/dos_long_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace pc::dos {

ReachedPath::ReachedPath(std::string_view path) : folder_(AT_FDCWD) {
  std::string_view rest = path;
  while (rest.size() >= PATH_MAX) {
    // The longest run of whole folders the host takes in one call.
    const std::size_t slash = rest.substr(0, PATH_MAX - 1).rfind('/');
    if (slash == std::string_view::npos || slash + 1 >= rest.size()) {
      error_ = ENAMETOOLONG;  // a single name longer than any the host has
      break;
    }
    const std::string step(slash == 0 ? std::string_view("/") : rest.substr(0, slash));
    const int next = ::openat(folder_, step.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int err = errno;
    if (folder_ != AT_FDCWD) ::close(folder_);
    folder_ = next;
    if (next < 0) {
      folder_ = AT_FDCWD;
      error_ = err;
      break;
    }
    rest = rest.substr(slash + 1);
    // Within the folder reached, never from the root again.
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  }
  name_ = std::string(rest);
}

ReachedPath::~ReachedPath() {
  if (folder_ != AT_FDCWD) ::close(folder_);
}

int OpenAnyLength(std::string_view path, int flags, unsigned mode) {
  const ReachedPath reached(path);
  if (reached.error() != 0) {
    errno = reached.error();
    return -1;
  }
  return ::openat(reached.folder(), reached.name(), flags, mode);
}

}  // namespace pc::dos
