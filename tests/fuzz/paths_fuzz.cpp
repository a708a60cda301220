// Paths as the program takes them from its command line: the full form is
// absolute, free of "." and ".." and of empty parts, and stays the same when
// expanded again; the split parts put together give the path back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/paths.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const lm::HostPath path(reinterpret_cast<const char*>(data), size);

  lm::HostPath dir;
  lm::String255 name, ext;
  lm::SplitPath(path, dir, name, ext);
  FUZZ_CHECK(dir.empty() || dir.back() == '/');
  FUZZ_CHECK(path.starts_with(dir));
  const std::string file = path.substr(dir.size());
  FUZZ_CHECK(file.find('/') == std::string::npos);
  if (file.size() <= 255) {  // a host file name is at most 255 bytes
    FUZZ_CHECK(name.Str() + ext.Str() == file);
    FUZZ_CHECK(ext.Empty() || (ext.Str()[0] == '.' && ext.Str().find('.', 1) == std::string::npos));
  }

  const lm::HostPath full = lm::ExpandPath(path);
  if (full.empty()) return 0;  // no current directory to be had
  FUZZ_CHECK(full[0] == '/');
  FUZZ_CHECK(full.find("//") == std::string::npos);
  FUZZ_CHECK(full.find("/./") == std::string::npos && full.find("/../") == std::string::npos);
  FUZZ_CHECK(!full.ends_with("/.") && !full.ends_with("/.."));
  FUZZ_CHECK(lm::ExpandPath(full) == full);
  return 0;
}
