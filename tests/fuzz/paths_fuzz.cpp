// Paths as the program takes them from its command line: the full form is
// absolute, free of "." and ".." and of empty parts, and stays the same when
// expanded again; the split parts put together give the path back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/paths.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const lm::String255 path(std::string_view(reinterpret_cast<const char*>(data), size));

  lm::String255 dir, name, ext;
  lm::SplitPath(path, dir, name, ext);
  FUZZ_CHECK((dir + name + ext).Str() == path.Str());
  FUZZ_CHECK(dir.Empty() || dir.Str().back() == '/');
  FUZZ_CHECK((name + ext).Str().find('/') == std::string::npos);
  FUZZ_CHECK(ext.Empty() || (ext.Str()[0] == '.' && ext.Str().find('.', 1) == std::string::npos));

  const lm::String255 full = lm::ExpandPath(path);
  const std::string f = full.Str();
  FUZZ_CHECK(!f.empty() && f[0] == '/');
  if (f.size() < 255) {  // a longer one is cut to DOS's 255 characters
    FUZZ_CHECK(f.find("//") == std::string::npos);
    FUZZ_CHECK(f.find("/./") == std::string::npos && f.find("/../") == std::string::npos);
    FUZZ_CHECK(!f.ends_with("/.") && !f.ends_with("/.."));
    FUZZ_CHECK(lm::ExpandPath(full).Str() == f);
  }
  return 0;
}
