#!/bin/sh
# Measures what `make run` installs on a fresh Debian 12 root that has only
# git and make: the packages, the download, the growth of /usr, and the time
# from `make run` to the program's first picture (the headless display's
# first frame, written as a PNG).
# WITH_TEST=1: then `make test` there too (what it adds, whether it passes).
#   bench/fresh_setup.sh [ROOT]      (as root; ROOT is made anew, then removed)
set -eu
root="${1:-/tmp/lovemeter-fresh-root}"
src="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-8}"

[ "$(id -u)" -eq 0 ] || { echo "fresh_setup: needs root (mmdebstrap, chroot)" >&2; exit 1; }
command -v mmdebstrap >/dev/null || { echo "fresh_setup: needs mmdebstrap" >&2; exit 1; }
[ ! -e "$root" ] || { echo "fresh_setup: $root exists; give a new path" >&2; exit 1; }

cleanup() {
  umount "$root/sys" 2>/dev/null || true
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
mount --bind /sys "$root/sys"
git clone --quiet "$src" "$root/src"

before_pkgs=$(chroot "$root" dpkg-query -W -f='.\n' | wc -l)
before_usr=$(du -sm "$root/usr" | cut -f1)
# `make run` itself, with the headless display so that no terminal is
# needed: its first frame is written as a picture, then the script runs out.
start=$(date +%s)
chroot "$root" sh -c "cd /src && LOVEMETER_DISPLAY=headless LOVEMETER_KEYS='dump png:/tmp/first.png' make run JOBS=$jobs" >"$root/make-run.log" 2>&1 || true
pictured=$(date +%s)
[ -s "$root/tmp/first.png" ] || { echo "fresh_setup: no first picture" >&2; exit 1; }

after_pkgs=$(chroot "$root" dpkg-query -W -f='.\n' | wc -l)
after_usr=$(du -sm "$root/usr" | cut -f1)
download=$(grep -o 'Need to get [^ ]* [kMG]B' "$root/make-run.log" | tail -1 || true)
echo "packages installed:  $((after_pkgs - before_pkgs)) (on $before_pkgs)"
echo "download:            ${download#Need to get }"
echo "/usr grew:           $((after_usr - before_usr)) MB (from $before_usr MB)"
echo "make run to its first picture (-j $jobs): $((pictured - start)) s"

[ -n "${WITH_TEST:-}" ] || exit 0
start=$(date +%s)
status=0
chroot "$root" sh -c "cd /src && make test JOBS=$jobs" >"$root/make-test.log" 2>&1 || status=$?
tested=$(date +%s)
test_pkgs=$(chroot "$root" dpkg-query -W -f='.\n' | wc -l)
test_usr=$(du -sm "$root/usr" | cut -f1)
download=$(grep -o 'Need to get [^ ]* [kMG]B' "$root/make-test.log" | tail -1 || true)
echo "make test added:     $((test_pkgs - after_pkgs)) packages, ${download#Need to get }, /usr $((test_usr - after_usr)) MB"
echo "make test:           exit $status in $((tested - start)) s; $(grep -E 'tests passed' "$root/make-test.log" | tail -1)"
