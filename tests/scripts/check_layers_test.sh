#!/bin/sh
# The layer check on small trees of its own: a clean tree passes (host
# headers in platform/ and tests/, a commented-out include, the platform's
# public headers), and each kind of offence fails and names its file.
#
#   check_layers_test.sh PATH_TO_CHECK_LAYERS
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

clean_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/support" "$work/tree/app" "$work/tree/platform" "$work/tree/tests"
  printf '#include <cstdint>\n#include "platform/bios_video.h"\n// #include <unistd.h> is for platform/\n' \
    >"$work/tree/support/fine.cpp"
  printf '#include <string>\n#include "platform/dos.h"\n' >"$work/tree/app/fine.h"
  printf '#include <unistd.h>\n#include "platform/machine.h"\n' >"$work/tree/platform/host.cpp"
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
  "keeper/out.cpp|#include \"platform/memory.h\"" \
  "app/out.h|  #include \"platform/machine.h\"" \
  "support/out.cpp|#include <termios.h>" \
  "app/deep/out.cpp|#include <ncursesw/curses.h>"; do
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
