#!/bin/sh
# Measures what `make run` installs on a fresh Debian 12 root that has only
# git and make: the packages, the download, the growth of /usr, the time to
# the built program and to its first picture (the headless display's first
# frame, written as a PNG).
#   bench/fresh_setup.sh [ROOT]      (as root; ROOT is made anew, then removed)
set -eu
root="${1:-/tmp/lovemeter-fresh-root}"
src="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-8}"

[ "$(id -u)" -eq 0 ] || { echo "fresh_setup: needs root (mmdebstrap, chroot)" >&2; exit 1; }
command -v mmdebstrap >/dev/null || { echo "fresh_setup: needs mmdebstrap" >&2; exit 1; }
[ ! -e "$root" ] || { echo "fresh_setup: $root exists; give a new path" >&2; exit 1; }

cleanup() {
  umount "$root/proc" 2>/dev/null || true
  umount "$root/dev/pts" 2>/dev/null || true
  umount "$root/dev" 2>/dev/null || true
  [ -n "${KEEP_ROOT:-}" ] || rm -rf --one-file-system "$root"
}
trap cleanup EXIT INT TERM

mmdebstrap --quiet --variant=minbase --include=git,make,ca-certificates bookworm "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t proc proc "$root/proc"
git clone --quiet "$src" "$root/src"

before_pkgs=$(chroot "$root" dpkg-query -W -f='.\n' | wc -l)
before_usr=$(du -sm "$root/usr" | cut -f1)
start=$(date +%s)
chroot "$root" sh -c "cd /src && scripts/install-deps run" >"$root/install.log" 2>&1
installed=$(date +%s)
chroot "$root" sh -c "cd /src && cmake --preset release -DLOVEMETER_TESTS=OFF >/dev/null && cmake --build --preset release --target lovemeter -j $jobs" >"$root/build.log" 2>&1
built=$(date +%s)
chroot "$root" sh -c "cd /src && LOVEMETER_DISPLAY=headless LOVEMETER_KEYS='dump png:/tmp/first.png' ./build/release/app/lovemeter" >/dev/null 2>&1 || true
pictured=$(date +%s)
[ -s "$root/tmp/first.png" ] || { echo "fresh_setup: no first picture" >&2; exit 1; }

after_pkgs=$(chroot "$root" dpkg-query -W -f='.\n' | wc -l)
after_usr=$(du -sm "$root/usr" | cut -f1)
download=$(grep -o 'Need to get [^ ]* [kMG]B' "$root/install.log" | tail -1 || true)
echo "packages installed:  $((after_pkgs - before_pkgs)) (on $before_pkgs)"
echo "download:            ${download#Need to get }"
echo "/usr grew:           $((after_usr - before_usr)) MB (from $before_usr MB)"
echo "install:             $((installed - start)) s"
echo "build (-j $jobs):        $((built - installed)) s"
echo "to the first picture: $((pictured - start)) s"
