#!/bin/sh
# The layer check on small trees of its own: a clean tree passes (host
# headers in platform/ and tests/, a commented-out include, the emulated
# PC's public headers, the host entry in app/main.cpp, the PNG writer in a
# picture tool, each platform part including the parts below it), and each
# kind of offence fails and names its file.
#
#   check_layers_test.sh PATH_TO_CHECK_LAYERS
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

clean_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/support" "$work/tree/app" "$work/tree/intro/pictures" "$work/tree/tests" \
    "$work/tree/platform/host" "$work/tree/platform/pc/internal" "$work/tree/platform/video" \
    "$work/tree/platform/terminal" "$work/tree/platform/entry"
  printf '#include <cstdint>\n#include "platform/pc/bios/bios_video.h"\n// #include <unistd.h> is for platform/\n' \
    >"$work/tree/support/fine.cpp"
  printf '#include <string>\n#include "platform/pc/dos/dos.h"\n#include "support/fine.h"\n' >"$work/tree/app/fine.h"
  printf '#include "platform/entry/host_main.h"\n' >"$work/tree/app/main.cpp"
  printf '#include <fstream>\n#include "platform/video/png_writer.h"\n' >"$work/tree/intro/pictures/icon_tool.cpp"
  printf '#include <unistd.h>\n' >"$work/tree/platform/host/io.cpp"
  printf '#include <unistd.h>\n#include "platform/host/io.h"\n' >"$work/tree/platform/pc/internal/machine.cpp"
  printf '#include "platform/pc/internal/machine.h"\n' >"$work/tree/platform/video/reader.cpp"
  printf '#include <termios.h>\n#include "platform/video/reader.h"\n' >"$work/tree/platform/terminal/tty.cpp"
  printf '#include "platform/terminal/tty.h"\n#include "platform/window/window.h"\n' >"$work/tree/platform/entry/main.cpp"
  printf '#include <sys/wait.h>\n' >"$work/tree/tests/runner.cpp"
}

expect() {  # expect pass|fail DESCRIPTION [FILE]
  want=$1 what=$2 file=${3:-}
  out=$("$check" "$work/tree" 2>&1)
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
expect pass "a clean tree"

for offence in \
  "screen/out.cpp|#include <unistd.h>" \
  "form/out.cpp|#  include <sys/ioctl.h>" \
  "intro/out.cpp|#include <csignal>" \
  "keeper/out.cpp|#include \"platform/pc/internal/memory.h\"" \
  "app/out.h|  #include \"platform/pc/internal/machine.h\"" \
  "support/out.cpp|#include <termios.h>" \
  "app/deep/out.cpp|#include <ncursesw/curses.h>" \
  "form/out.cpp|#include \"platform/host/signals.h\"" \
  "app/out.cpp|#include \"platform/headless/key_script.h\"" \
  "app/other.cpp|#include \"platform/entry/host_main.h\"" \
  "intro/effects.cpp|#include \"platform/video/png_writer.h\"" \
  "screen/out.cpp|#include \"tests/keys.h\"" \
  "platform/pc/out.cpp|#include \"platform/video/screen_reader.h\"" \
  "platform/host/out.cpp|#include \"platform/pc/internal/machine.h\"" \
  "platform/terminal/out.cpp|#include \"platform/window/window_display.h\"" \
  "platform/video/out.cpp|#include \"app/love_form.h\""; do
  file=${offence%%|*}
  line=${offence#*|}
  clean_tree
  mkdir -p "$work/tree/$(dirname "$file")"
  printf '#include <cstdint>\n%s\n' "$line" >"$work/tree/$file"
  expect fail "$line in $file" "$file"
done

if [ $failures -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "PASS"
