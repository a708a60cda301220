#!/bin/sh
# The package on a fresh Debian 12 made by mmdebstrap (apt and nothing else):
# `apt-get install ./lovemeter_*.deb` pulls only runtime libraries, the
# installed program runs a calculation headless, `man lovemeter` opens its
# page, the desktop entry and the icons are in place, and `apt-get purge`
# (with autoremove) leaves the system as it was. The root lives in a
# directory of mmdebstrap's own and is gone when it ends.
#
#   fresh_install_test.sh DEB|DIR     (DIR: the lovemeter_*.deb in it)
#
# Exit 77 (skipped, with the reason) where mmdebstrap is missing or cannot
# make the root (no root rights, no user namespaces, no mirror).
set -u
here=$(dirname "$(realpath "$0")")
command -v mmdebstrap >/dev/null 2>&1 || { echo "SKIP: mmdebstrap is missing (apt-get install mmdebstrap)"; exit 77; }
deb=$1
if [ -d "$deb" ]; then
  set -- "$deb"/lovemeter_*.deb
  deb=$1
  [ -f "$deb" ] || { echo "SKIP: no package in $(dirname "$deb") (package_contents did not build one)"; exit 77; }
fi
[ -f "$deb" ] || { echo "FAIL: no package $deb"; exit 1; }
deb=$(realpath "$deb")

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The checks run inside the root; their verdict is the hook's exit status.
# ($1 in the hook is mmdebstrap's, the root's directory.)
# shellcheck disable=SC2016
# A fresh system installs recommended packages, as Debian does by default
# (mmdebstrap's own root would not).
mmdebstrap --variant=apt --quiet --aptopt='APT::Install-Recommends "true"' \
  --customize-hook="copy-in $deb $here/in_fresh_root.sh /root" \
  --customize-hook='chroot "$1" sh /root/in_fresh_root.sh /root/'"$(basename "$deb")" \
  bookworm /dev/null >"$log" 2>&1
status=$?
cat "$log"
if [ $status -ne 0 ]; then
  if grep -q '^FAIL\|^PASS-SO-FAR' "$log"; then
    echo "FAIL: the package on a fresh Debian 12"
    exit 1
  fi
  echo "SKIP: mmdebstrap could not make a Debian 12 root (status $status)"
  exit 77
fi
grep -q '^PASS' "$log" || { echo "FAIL: the checks in the fresh root did not finish"; exit 1; }
