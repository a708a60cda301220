// Host paths of any length. The host's calls refuse a path of PATH_MAX bytes
// or more (ENAMETOOLONG) even where each of its folders can be reached: a log
// deep in the tree is named by a full path that long though the shell opens
// it by its relative name. Such a path is reached folder by folder, each
// step shorter than PATH_MAX, and its last part used within the folder
// reached, every link on the way followed as the kernel follows it.
#pragma once

#include <string>
#include <string_view>

namespace pc::dos {

class ReachedPath {
 public:
  explicit ReachedPath(std::string_view path);
  ~ReachedPath();
  ReachedPath(const ReachedPath&) = delete;
  ReachedPath& operator=(const ReachedPath&) = delete;

  // 0, or the host's errno for a folder on the way that could not be reached.
  int error() const { return error_; }
  // The folder to name `name()` in (AT_FDCWD for a path short enough).
  int folder() const { return folder_; }
  const char* name() const { return name_.c_str(); }

 private:
  int folder_;
  int error_ = 0;
  std::string name_;
};

// open(2) for a path of any length; -1 with errno set on failure.
int OpenAnyLength(std::string_view path, int flags, unsigned mode = 0);

}  // namespace pc::dos
