#include "support/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/dos.h"

namespace lm {
namespace {

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return "/";
  return buffer.data();
}

}  // namespace

String255 ExpandPath(const String255& path) {
  std::string full = path.Str();
  if (full.empty() || full[0] != '/') full = CurrentDirectory() + "/" + full;
  const bool trailing_slash = full.back() == '/';

  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= full.size()) {
    std::size_t end = full.find('/', start);
    if (end == std::string::npos) end = full.size();
    const std::string part = full.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  if (out.empty() || trailing_slash) out += "/";
  return String255(std::string_view(out));
}

void SplitPath(const String255& path, String255& dir, String255& name, String255& ext) {
  const std::string_view p = path.View();
  const std::size_t slash = p.rfind('/');
  const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::string_view file = p.substr(name_start);
  const std::size_t dot = file.rfind('.');
  dir = String255(p.substr(0, name_start));
  name = String255(file.substr(0, dot == std::string_view::npos ? file.size() : dot));
  ext = String255(dot == std::string_view::npos ? std::string_view() : file.substr(dot));
}

bool FileExists(const String255& path) {
  struct stat st {};
  return ::stat(path.Str().c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

int32_t DiskFree(const String255& directory) {
  return pc::dos::FreeSpace(directory.Str());
}

}  // namespace lm
