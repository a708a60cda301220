#!/bin/sh
# cmake --install puts the program, its desktop entry and its icon where a
# desktop looks for them. Usage: install_test.sh BUILD_DIR
set -eu
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/lovemeter.desktop"
icon="$prefix/share/icons/hicolor/256x256/apps/lovemeter.png"
test -x "$prefix/bin/lovemeter" || { echo "FAIL: no program"; exit 1; }
grep -qx 'Exec=lovemeter' "$entry" || { echo "FAIL: entry does not start lovemeter"; exit 1; }
grep -qx 'Icon=lovemeter' "$entry" || { echo "FAIL: entry names no icon"; exit 1; }
grep -qx 'Terminal=false' "$entry" || { echo "FAIL: entry asks for a terminal"; exit 1; }
# A PNG, 256 by 256: the signature, then the header's width and height.
head -c 24 "$icon" | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a0000000d4948445200000100000001' ||
  { echo "FAIL: icon is not a 256x256 PNG"; exit 1; }
echo PASS
