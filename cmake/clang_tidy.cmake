# clang-tidy over every C++ source as it compiles, with the tree's
# .clang-tidy; a finding fails the build. Off by default: it costs about as
# much again as the compile (the `tidy` preset and `make tidy` turn it on).
option(LOVEMETER_CLANG_TIDY "Run clang-tidy (.clang-tidy) on every C++ source as it compiles" OFF)
if(LOVEMETER_CLANG_TIDY)
  find_program(LOVEMETER_CLANG_TIDY_PROGRAM NAMES clang-tidy clang-tidy-14 REQUIRED)
  # The compile lines may be gcc's: clang-tidy's clang skips the warning
  # flags it does not know rather than failing on them.
  # The headers checked are every one under the tree's root, so no list of
  # folders is kept here; the tree holds no one else's headers, and the
  # build writes none.
  string(REGEX REPLACE "([][+.*()^$?|\\{}])" "\\\\\\1" _root_regex "${PROJECT_SOURCE_DIR}")
  set(CMAKE_CXX_CLANG_TIDY ${LOVEMETER_CLANG_TIDY_PROGRAM} --quiet
      --extra-arg=-Wno-unknown-warning-option "--header-filter=^${_root_regex}/")
endif()
