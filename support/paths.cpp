#include "support/paths.h"

#include <string_view>
#include <vector>

#include "platform/pc/dos/dos.h"
#include "platform/pc/dos/dos_files.h"

namespace lm {
namespace {

// ".." as the host's kernel takes it: the parent of where the folder so far
// leads, a link in it followed, so the file the program names is the file
// the shell names. A folder that is not there (nothing will be opened
// through it) is stepped out of by name; one the kernel refuses to follow
// (a loop of links) cannot be stepped out of at all: false.
bool StepUp(std::vector<std::string_view>& parts, std::string& resolved) {
  if (parts.empty()) return true;
  HostPath folder;
  for (std::string_view part : parts) {
    folder += '/';
    folder += part;
  }
  const auto true_name = pc::dos::TrueName(folder);
  if (true_name.error == pc::dos::DosError::kPathNotFound) {
    parts.pop_back();
    return true;
  }
  if (!true_name.ok()) return false;
  resolved = true_name.value;
  parts.clear();
  const std::string_view name = resolved;
  for (std::size_t start = 1; start < name.size();) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    parts.push_back(name.substr(start, end - start));
    start = end + 1;
  }
  if (!parts.empty()) parts.pop_back();
  return true;
}

}  // namespace

HostPath ExpandPath(const HostPath& path) {
  HostPath full = path;
  if (full.empty() || full[0] != '/') {
    const auto current = pc::dos::GetCurrentDirectory();
    if (!current.ok()) return HostPath();
    full = current.value + "/" + full;
  }
  const bool trailing_slash = full.back() == '/';

  std::vector<std::string_view> parts;
  std::string resolved;  // holds the parts a true name put in
  const std::string_view whole = full;
  std::size_t start = 0;
  while (start <= whole.size()) {
    std::size_t end = whole.find('/', start);
    if (end == std::string_view::npos) end = whole.size();
    const std::string_view part = whole.substr(start, end - start);
    if (part == "..") {
      if (!StepUp(parts, resolved)) return HostPath();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  HostPath out;
  for (std::string_view part : parts) {
    out += '/';
    out += part;
  }
  if (out.empty() || trailing_slash) out += '/';
  return out;
}

void SplitPath(const HostPath& path, HostPath& dir, String255& name, String255& ext) {
  const std::string_view p = path;
  const std::size_t slash = p.rfind('/');
  const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string_view file = p.substr(name_start);
  const std::size_t dot = file.rfind('.');
  dir = HostPath(p.substr(0, name_start));
  name = String255(file.substr(0, dot == std::string_view::npos ? file.size() : dot));
  ext = String255(dot == std::string_view::npos ? std::string_view() : file.substr(dot));
}

bool FileExists(const HostPath& path) {
  const auto attributes = pc::dos::GetFileAttributes(path);
  return attributes.ok() &&
         (attributes.value & (pc::dos::kAttrDirectory | pc::dos::kAttrVolumeLabel)) == 0;
}

int32_t DiskFree(const HostPath& directory) {
  return pc::dos::FreeSpace(directory);
}

}  // namespace lm
