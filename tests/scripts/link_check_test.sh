#!/bin/sh
# The link check on a fixture of two layers: a lower layer that keeps to
# itself builds; one that calls into the layer above fails to build, naming
# the function.
#
#   link_check_test.sh PATH_TO_LINK_CHECKS_CMAKE
set -u
checks=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

build() {  # build NAME LOWER_REACHES_UP
  cmake -S "$here/link_check_fixture" -B "$work/$1" -DLOVEMETER_LINK_CHECKS="$checks" \
    -DLOWER_REACHES_UP="$2" >"$work/$1.log" 2>&1 &&
    cmake --build "$work/$1" >>"$work/$1.log" 2>&1
}

if ! build clean OFF; then
  echo "FAIL: layers that keep their chain did not build:"; cat "$work/clean.log"
  failures=$((failures + 1))
fi
if build reaching ON; then
  echo "FAIL: a lower layer calling into the upper one built"
  failures=$((failures + 1))
elif ! grep -q "Upper" "$work/reaching.log"; then
  echo "FAIL: the refusal does not name the function:"; cat "$work/reaching.log"
  failures=$((failures + 1))
fi
[ $failures -eq 0 ] && echo PASS
