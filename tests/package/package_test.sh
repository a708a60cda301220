#!/bin/sh
# Builds the Debian package from a build tree, as `make package` does, and
# checks it: the files it holds and their modes, its control fields, the
# icons' sizes, the version in the man page and the metadata, then lintian
# (no error or warning), appstreamcli and desktop-file-validate.
#
#   package_test.sh BUILD_DIR VERSION WINDOW(ON|OFF) [KEEP_DIR]
#
# With KEEP_DIR the package is left there (for fresh_install_test.sh).
# Exit 77 (skipped, with the reason) where a tool is missing.
set -u
build=$1 version=$2 window=$3 keep=${4:-}

# A package kept by an earlier run must not stand in for this one's.
[ -n "$keep" ] && rm -f "$keep"/lovemeter_*.deb

for tool in cpack dpkg-deb lintian appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "SKIP: $tool is missing (scripts/install-deps test installs the tools that check the package)"
    exit 77
  }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack could not build the package"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb="$work/out/lovemeter_${version}_${arch}.deb"
[ -f "$deb" ] || { ls "$work/out"; fail "no $(basename "$deb")"; exit 1; }

# The contents: exactly these files, the program executable, the rest not,
# all owned by root.
expected="$work/expected"
{
  echo "-rwxr-xr-x root/root ./usr/games/lovemeter"
  for f in usr/share/doc/lovemeter/changelog.gz usr/share/doc/lovemeter/copyright \
    usr/share/man/man1/lovemeter.1.gz; do
    echo "-rw-r--r-- root/root ./$f"
  done
  for size in 16 32 48 64 128 256; do
    echo "-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x${size}/apps/lovemeter.png"
  done
  if [ "$window" = ON ]; then
    echo "-rw-r--r-- root/root ./usr/share/applications/lovemeter.desktop"
    echo "-rw-r--r-- root/root ./usr/share/metainfo/io.github.lovemeter.lovemeter.metainfo.xml"
  fi
} | sort >"$expected"
dpkg-deb -c "$deb" | grep -v '^d' | awk '{print $1, $2, $6}' | sort >"$work/actual"
diff -u "$expected" "$work/actual" || fail "the package's files differ from the list (- expected, + found)"
dpkg-deb -c "$deb" | grep '^d' | grep -v '^drwxr-xr-x root/root ' && fail "directories not 0755 root/root"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lovemeter ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
field Description | sed -n 2p | grep -q . || fail "no long description"
# Depends come from the program's libraries; SDL is loaded at run time, so
# it is recommended, never depended on.
depends=$(field Depends)
for lib in libc6 libstdc++6 zlib1g libtinfo6; do
  echo "$depends" | grep -q "\\b$lib (>= " || fail "Depends lacks $lib: $depends"
done
echo "$depends" | grep -qi sdl && fail "Depends names SDL: $depends"
# The mosaics are the program's own: no image library is needed.
echo "$depends" | grep -qi chafa && fail "Depends names libchafa: $depends"
if [ "$window" = ON ]; then
  [ "$(field Recommends)" = libsdl2-2.0-0 ] || fail "Recommends is '$(field Recommends)'"
fi

# The files themselves.
root="$work/root"
dpkg-deb -x "$deb" "$root"
readelf -S "$root/usr/games/lovemeter" | grep -q '\.symtab\|\.debug_\|\.comment' &&
  fail "the program keeps its symbols, debugging data or .comment"
zcat "$root/usr/share/man/man1/lovemeter.1.gz" | grep -q "^\\.TH LOVEMETER 1 .*\"lovemeter $version\"" ||
  fail "the man page's header does not carry version $version"
for size in 16 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/lovemeter.png"
  file "$png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon $size: $(file -b "$png")"
done
# The small sizes are drawn for their grid, not the large one shrunk.
if command -v convert >/dev/null 2>&1; then
  icons="$root/usr/share/icons/hicolor"
  for size in 16 32 48; do
    shrunk=$(convert "$icons/256x256/apps/lovemeter.png" -filter point -resize "${size}x$size" ppm:- | md5sum)
    drawn=$(convert "$icons/${size}x$size/apps/lovemeter.png" ppm:- | md5sum)
    [ "$shrunk" = "$drawn" ] && fail "icon $size is the large icon shrunk"
  done
fi

if [ "$window" = ON ]; then
  metainfo="$root/usr/share/metainfo/io.github.lovemeter.lovemeter.metainfo.xml"
  appstreamcli validate --no-net "$metainfo" >"$work/as.log" 2>&1 || {
    cat "$work/as.log"
    fail "appstreamcli rejects the metadata"
  }
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not $version"
  grep -q '<summary xml:lang="id">' "$metainfo" || fail "no Indonesian summary"
  grep -q '<launchable type="desktop-id">lovemeter.desktop</launchable>' "$metainfo" ||
    fail "the metadata does not launch the desktop entry"
  desktop-file-validate "$root/usr/share/applications/lovemeter.desktop" || fail "desktop entry invalid"
fi

# lintian: no error and no warning (informational tags are listed only).
lintian --fail-on error,warning --info "$deb" >"$work/lintian.log" 2>&1
lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.log"
[ $lintian_status -eq 0 ] || fail "lintian reports errors or warnings"

if [ -n "$keep" ]; then
  if ! { mkdir -p "$keep" && cp "$deb" "$keep/"; }; then
    fail "cannot keep the package in $keep"
  fi
fi
if [ $failures -ne 0 ]; then
  echo "FAIL: $failures check(s) of the package failed"
  exit 1
fi
echo "PASS: $(basename "$deb") built, its contents, lintian and appstreamcli clean"
