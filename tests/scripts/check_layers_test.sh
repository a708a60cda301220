#!/bin/sh
# The layer rules end to end on a small tree of their own: its parts are
# declared with cmake/layers.cmake, configured, and the table that writes is
# what the check reads. A clean tree passes (host headers in platform/ and
# tests/, a commented-out include, the emulated PC's public headers, the host
# entry in app/main.cpp, the PNG writer in a picture tool, each platform part
# including the parts below it, the entry a display this build leaves out),
# and each kind of offence fails and names its file. A declaration that
# breaks the chain fails the configure.
#
#   check_layers_test.sh PATH_TO_CHECK_LAYERS PATH_TO_CMAKE_FOLDER
set -u
check=$1
cmake_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# cmakelists FOLDER LINE...: the folder's CMakeLists.txt.
cmakelists() {
  dir=$1
  shift
  mkdir -p "$work/tree/$dir"
  printf '%s\n' "$@" >"$work/tree/$dir/CMakeLists.txt"
}

clean_tree() {
  rm -rf "$work/tree" "$work/build"
  mkdir -p "$work/tree/support" "$work/tree/app" "$work/tree/intro/pictures" "$work/tree/tests" \
    "$work/tree/platform/host" "$work/tree/platform/pc/internal" "$work/tree/platform/video" \
    "$work/tree/platform/terminal" "$work/tree/platform/entry"
  printf '#include <cstdint>\n#include "platform/pc/bios/bios_video.h"\n// #include <unistd.h> is for platform/\n' \
    >"$work/tree/support/fine.cpp"
  printf '#include <string>\n#include "platform/pc/dos/dos.h"\n#include "support/fine.h"\n' >"$work/tree/app/fine.h"
  printf 'int Fine() { return 0; }\n' >"$work/tree/app/fine.cpp"
  printf '#include "platform/entry/host_main.h"\n' >"$work/tree/app/main.cpp"
  printf '#include "support/fine.h"\n' >"$work/tree/intro/intro.cpp"
  printf '#include <fstream>\n#include "platform/video/png_writer.h"\n' >"$work/tree/intro/pictures/icon_tool.cpp"
  printf '#include <unistd.h>\n' >"$work/tree/platform/host/io.cpp"
  printf '#include <unistd.h>\n#include "platform/host/io.h"\n' >"$work/tree/platform/pc/internal/machine.cpp"
  printf '#include "platform/pc/internal/machine.h"\n' >"$work/tree/platform/video/reader.cpp"
  printf '#include <termios.h>\n#include "platform/video/reader.h"\n' >"$work/tree/platform/terminal/tty.cpp"
  printf '#include "platform/terminal/tty.h"\n#include "platform/window/window.h"\n' >"$work/tree/platform/entry/main.cpp"
  printf '#include <sys/wait.h>\n' >"$work/tree/tests/runner.cpp"

  cmakelists . 'cmake_minimum_required(VERSION 3.25)' 'project(layers_fixture LANGUAGES CXX)' \
    "include($cmake_dir/link_checks.cmake)" "include($cmake_dir/layers.cmake)" \
    'foreach(d platform/host platform/pc platform/video platform/terminal platform/window' \
    '          platform/entry support app intro)' '  add_subdirectory(${d})' 'endforeach()'
  cmakelists platform/host 'lovemeter_platform_part(lovemeter_host SOURCES io.cpp)'
  cmakelists platform/pc 'lovemeter_platform_part(lovemeter_pc LINKS lovemeter_host SOURCES internal/machine.cpp)'
  cmakelists platform/video 'lovemeter_platform_part(lovemeter_video LINKS lovemeter_pc SOURCES reader.cpp)'
  cmakelists platform/terminal 'lovemeter_platform_part(lovemeter_terminal LINKS lovemeter_video SOURCES tty.cpp)'
  cmakelists platform/window \
    'lovemeter_platform_part(lovemeter_window BUILD_IF OFF LINKS lovemeter_video SOURCES window.cpp)'
  cmakelists platform/entry \
    'lovemeter_platform_part(lovemeter_entry LINKS lovemeter_terminal lovemeter_window SOURCES main.cpp)'
  cmakelists support 'lovemeter_program_part(lovemeter_support LINKS lovemeter_pc SOURCES fine.cpp)'
  cmakelists app 'lovemeter_program_part(lovemeter_app LINKS lovemeter_support SOURCES fine.cpp)' \
    'lovemeter_program_executable(lovemeter LINKS lovemeter_app lovemeter_entry SOURCES main.cpp)'
  cmakelists intro 'lovemeter_program_part(lovemeter_intro LINKS lovemeter_support SOURCES intro.cpp)' \
    'lovemeter_program_executable(icon_tool LINKS lovemeter_intro lovemeter_video' \
    '  SOURCES pictures/icon_tool.cpp)'
}

configure() {
  cmake -S "$work/tree" -B "$work/build" >"$work/configure.log" 2>&1
}

expect() {  # expect pass|fail DESCRIPTION [FILE]
  want=$1 what=$2 file=${3:-}
  out=$("$check" "$work/build/layers.txt" "$work/tree" 2>&1)
  rc=$?
  if [ "$want" = pass ] && [ $rc -ne 0 ]; then
    echo "FAIL: $what: the check failed on a clean tree:"; echo "$out"; failures=$((failures + 1))
  elif [ "$want" = fail ] && [ $rc -ne 1 ]; then
    echo "FAIL: $what: the check passed (status $rc)"; failures=$((failures + 1))
  elif [ -n "$file" ] && ! echo "$out" | grep -q "$file"; then
    echo "FAIL: $what: the report does not name $file:"; echo "$out"; failures=$((failures + 1))
  fi
}

clean_tree
if ! configure; then
  echo "FAIL: the clean tree's parts did not configure:"; cat "$work/configure.log"
  exit 1
fi
expect pass "a clean tree"

# The table is the build's: each offence is judged by the one table.
for offence in \
  "app/out.cpp|#include <unistd.h>" \
  "support/out.cpp|#  include <sys/ioctl.h>" \
  "intro/out.cpp|#include <csignal>" \
  "support/out.cpp|#include \"platform/pc/internal/memory.h\"" \
  "app/out.h|  #include \"platform/pc/internal/machine.h\"" \
  "support/out.cpp|#include <termios.h>" \
  "app/deep/out.cpp|#include <ncursesw/curses.h>" \
  "app/out.cpp|#include \"platform/host/signals.h\"" \
  "app/out.cpp|#include \"platform/headless/key_script.h\"" \
  "app/other.cpp|#include \"platform/entry/host_main.h\"" \
  "intro/effects.cpp|#include \"platform/video/png_writer.h\"" \
  "support/out.cpp|#include \"app/love_form.h\"" \
  "support/out.cpp|#include \"tests/keys.h\"" \
  "platform/pc/out.cpp|#include \"platform/video/screen_reader.h\"" \
  "platform/host/out.cpp|#include \"platform/pc/internal/machine.h\"" \
  "platform/terminal/out.cpp|#include \"platform/window/window_display.h\"" \
  "platform/video/out.cpp|#include \"app/love_form.h\"" \
  "platform/undeclared/out.cpp|#include \"platform/host/io.h\""; do
  file=${offence%%|*}
  line=${offence#*|}
  mkdir -p "$work/tree/$(dirname "$file")"
  printf '#include <cstdint>\n%s\n' "$line" >"$work/tree/$file"
  expect fail "$line in $file" "$file"
  rm -f "$work/tree/$file"
done
expect pass "the tree with each offence taken out again"

# A chain broken in the declarations stops the configure, naming the part
# (an @ is a line break).
for broken in \
  "platform/pc|lovemeter_platform_part(lovemeter_pc LINKS lovemeter_host lovemeter_support SOURCES internal/machine.cpp)|lovemeter_pc links lovemeter_support" \
  "platform/video|lovemeter_platform_part(lovemeter_video LINKS lovemeter_pc SOURCES reader.cpp)@target_link_libraries(lovemeter_video PUBLIC lovemeter_terminal)|lovemeter_video links the part lovemeter_terminal" \
  "support|lovemeter_program_part(lovemeter_support LINKS lovemeter_pc lovemeter_nothing SOURCES fine.cpp)|lovemeter_nothing" \
  "support|lovemeter_platform_part(lovemeter_support LINKS lovemeter_pc SOURCES fine.cpp)|outside platform/"; do
  folder=${broken%%|*}
  rest=${broken#*|}
  declaration=${rest%|*}
  named=${rest##*|}
  clean_tree
  printf '%s\n' "$declaration" | tr @ '\n' >"$work/tree/$folder/CMakeLists.txt"
  if configure; then
    echo "FAIL: $declaration configured"; failures=$((failures + 1))
  elif ! grep -q "$named" "$work/configure.log"; then
    echo "FAIL: $declaration: the refusal does not say \"$named\":"; cat "$work/configure.log"
    failures=$((failures + 1))
  fi
done

if [ $failures -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "PASS"
