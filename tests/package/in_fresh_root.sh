#!/bin/sh
# Run by fresh_install_test.sh inside a fresh Debian 12 root.
#   in_fresh_root.sh DEB
set -eu
deb=$1
export DEBIAN_FRONTEND=noninteractive
# A user's PATH on Debian: games are in /usr/games.
export PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
fail() { echo "FAIL: $*"; exit 1; }
installed() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" {print $2}' | sort; }

installed >/tmp/before
apt-get install -y -q "$deb" >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; fail "apt-get install"; }
installed >/tmp/after
pulled=$(comm -13 /tmp/before /tmp/after | grep -vx lovemeter || true)
# shellcheck disable=SC2086
echo "pulled in:" $pulled
# Runtime packages only: the libraries (and SDL2's own, recommended) with
# the data and services they use; never a development, debugging or build
# package.
for p in $pulled; do
  section=$(dpkg-query -W -f='${Section}' "$p")
  case "$p $section" in
    *-dev\ * | *-dbg\ * | *-dbgsym\ * | *\ devel | *\ libdevel | *\ debug | *\ */devel | *\ */libdevel)
      fail "apt pulled the development package $p ($section)" ;;
    gcc* | g++* | cpp* | make\ * | cmake* | build-essential\ *)
      fail "apt pulled the build tool $p" ;;
  esac
done
echo "$pulled" | grep -qx libsdl2-2.0-0 || fail "the recommended SDL2 was not installed"

# A calculation, headless, on the emulated clock.
cd /tmp
LOVEMETER_DISPLAY=headless LOVEMETER_CLOCK='2024-02-14 10:00:00' \
  LOVEMETER_KEYS='Enter wait:3s "ROMEO" Enter "JULIET" Enter dump Space Esc "y"' \
  LOVEMETER_SCREEN=/tmp/screen.txt lovemeter cinta.log || fail "lovemeter ended with status $?"
grep -q 'sebesar 99 persen' /tmp/screen.txt || { cat /tmp/screen.txt; fail "no result on the screen"; }
grep -q 'ROMEO.*JULIET' /tmp/cinta.log || { cat /tmp/cinta.log; fail "no log line"; }
rm -f /tmp/screen.txt /tmp/cinta.log

for f in /usr/share/applications/lovemeter.desktop \
  /usr/share/metainfo/io.github.lovemeter.lovemeter.metainfo.xml \
  /usr/share/icons/hicolor/16x16/apps/lovemeter.png /usr/share/icons/hicolor/32x32/apps/lovemeter.png \
  /usr/share/icons/hicolor/48x48/apps/lovemeter.png /usr/share/icons/hicolor/64x64/apps/lovemeter.png \
  /usr/share/icons/hicolor/128x128/apps/lovemeter.png /usr/share/icons/hicolor/256x256/apps/lovemeter.png; do
  [ -f "$f" ] || fail "$f is missing"
done

# SDL2 is only recommended: without it the program still calculates, and
# asked for a window it names the package that brings SDL2.
apt-get purge -y -q libsdl2-2.0-0 >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; fail "removing SDL2"; }
dpkg-query -W -f='${db:Status-Abbrev}' lovemeter | grep -q '^ii' || fail "removing SDL2 removed lovemeter"
LOVEMETER_DISPLAY=headless LOVEMETER_KEYS='Enter wait:3s "ROMEO" Enter "JULIET" Enter dump Space Esc "y"' \
  LOVEMETER_SCREEN=/tmp/screen.txt lovemeter || fail "without SDL2 lovemeter ended with status $?"
grep -q 'sebesar 99 persen' /tmp/screen.txt || fail "without SDL2 no result on the screen"
rm -f /tmp/screen.txt
if LOVEMETER_DISPLAY=window DISPLAY=:1 lovemeter </dev/null >/tmp/window.log 2>&1; then
  fail "a window opened without SDL2"
fi
echo "without SDL2 the window says: $(cat /tmp/window.log)"
grep -q 'libsdl2-2.0-0' /tmp/window.log || { cat /tmp/window.log; fail "the window's refusal does not name libsdl2-2.0-0"; }

# The man page through man itself (man-db is not part of the fresh system;
# what it brings goes again before the last comparison).
installed >/tmp/before_man
apt-get install -y -q --no-install-recommends man-db >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; fail "installing man-db"; }
man -P cat lovemeter 2>/dev/null | grep -q 'how much do the two of you love each other' ||
  fail "man lovemeter does not show the page"
man_db=$(installed | comm -13 /tmp/before_man -)
echo PASS-SO-FAR: installed, ran, man page, desktop entry and icons

# shellcheck disable=SC2086
apt-get purge -y -q lovemeter $man_db >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; fail "apt-get purge"; }
apt-get autoremove --purge -y -q >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; fail "apt-get autoremove"; }
rm -f "$deb" /root/in_fresh_root.sh
installed >/tmp/after
comm -3 /tmp/before /tmp/after | grep . && fail "the installed packages differ from before"
left=$(find / -xdev -iname '*lovemeter*' 2>/dev/null || true)
[ -z "$left" ] || fail "left behind: $left"
dpkg-query -W lovemeter >/dev/null 2>&1 && fail "dpkg still knows lovemeter"
echo "PASS: installed on a fresh Debian 12 with only runtime libraries, ran, purged without a trace"
