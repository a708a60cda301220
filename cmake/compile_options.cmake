# Every target of the project gets the same warnings and, in the asan preset,
# the same sanitizers; third-party code is never compiled here.
add_library(lovemeter_options INTERFACE)
target_compile_options(lovemeter_options INTERFACE -Wall -Wextra -Werror)
target_include_directories(lovemeter_options INTERFACE ${PROJECT_SOURCE_DIR})

# The optimised native build checks buffer sizes where the C library can
# (it needs optimisation, and the sanitizers check more themselves).
if(NOT EMSCRIPTEN AND NOT LOVEMETER_SANITIZE AND NOT LOVEMETER_FUZZ)
  target_compile_definitions(lovemeter_options INTERFACE
    $<$<CONFIG:Release,MinSizeRel,RelWithDebInfo>:_FORTIFY_SOURCE=2>)
endif()

if(LOVEMETER_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(lovemeter_options INTERFACE ${_san})
  target_link_options(lovemeter_options INTERFACE ${_san})
endif()

# Fuzzing: every library carries the fuzzer's coverage hooks and the
# sanitizers; only the fuzz targets link the fuzzer's own main.
if(LOVEMETER_FUZZ)
  set(_fuzz -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_compile_options(lovemeter_options INTERFACE ${_fuzz})
  target_link_options(lovemeter_options INTERFACE -fsanitize=address,undefined)
endif()

# The program ends by unwinding to its entry (a C++ exception); Emscripten
# leaves exceptions out unless asked.
if(EMSCRIPTEN)
  target_compile_options(lovemeter_options INTERFACE -fexceptions)
  target_link_options(lovemeter_options INTERFACE -fexceptions)
endif()
