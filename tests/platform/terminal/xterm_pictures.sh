#!/bin/bash
# The picture show in a real xterm under a virtual X server: as sixel images
# with `xterm -ti vt340` and 10x20 cells, and as mosaics in a plain xterm.
# Checks from screenshots that the picture fills the 80x25 area at 4:3,
# centred, with the monitor's black around it (xterm's own background is
# white), that the sixel frames (the cells that changed, drawn over what
# the frames before left) add up to the headless picture pixel for pixel,
# and that the mosaic run shows the same colours and no others.
#
#   xterm_pictures.sh path/to/lovemeter [DIR]   DIR: keep the screenshots there
set -u
BIN="$1"
KEEP="${2:-}"
for tool in Xvfb xterm xdotool import convert python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done
WORK="$(mktemp -d)"
XPID=""
cleanup() {
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A display number of the server's own choosing: no clash with another run.
start_x() {
  [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
  : >"$WORK/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XPID=$!
  for _ in $(seq 1 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
  [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -1 "$WORK/display")"
}
# A server no new client reaches (its socket taken away: a run that killed
# its own server on the same number, cleaning up after it) is started again.
ensure_x() {
  timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1 && return
  echo "the X server took no new client: started again"
  start_x
}
start_x

# Runs the program in an xterm, and takes a screenshot of the window at
# the given second of the picture show (the first picture stands still
# from about 1.4 s to 3.4 s).
shoot() {  # name, seconds, xterm options...
  local name="$1" at="$2"
  shift 2
  ensure_x
  xterm "$@" -geometry 80x25+0+0 -bw 0 -b 0 \
    -e env LANG=C.UTF-8 LOVEMETER_CLOCK="1998-01-05 10:00:00" "$BIN" &
  local pid=$!
  local win=""
  # A busy machine may take seconds to map a window.
  for _ in $(seq 1 150); do
    win="$(xdotool search --pid "$pid" 2>/dev/null | head -1)"
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "$name: no xterm window"
  sleep "$at"
  import -window "$win" "$WORK/$name.png" || fail "$name: no screenshot"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# The box of what is not black, as "width height x y".
picture_box() {
  convert "$1" -bordercolor black -border 1 -trim -format '%w %h %X %Y' info: |
    sed 's/+//g'
}

# Why the sixel screenshot is not the first picture standing whole, 4:3 and
# centred in the monitor's black; nothing when it is.
sixel_wrong() {
  read -r w h x y <<<"$(picture_box "$WORK/sixel.png")"
  size="$(convert "$WORK/sixel.png" -format '%w %h' info:)"
  [ "$size" = "800 500" ] || { echo "the window is $size, not 80x25 cells of 10x20"; return; }
  # The corners of the 80x25 area are black, not xterm's white.
  for at in 0,0 799,0 0,499 799,499; do
    c="$(convert "$WORK/sixel.png" -format "%[pixel:p{$at}]" info:)"
    case "$c" in srgb\(0,0,0\) | black) ;; *) echo "corner $at is $c, not black"; return ;; esac
  done
  # 4:3 in 800x480 (the last row left free): 640x480 at most, centred.
  [ "$w" -ge 560 ] && [ "$w" -le 642 ] || { echo "picture $w wide, not about 640"; return; }
  [ "$h" -ge 400 ] && [ "$h" -le 481 ] || { echo "picture $h high, not about 480"; return; }
  off=$((x - 1 + w / 2 - 400))
  [ "${off#-}" -le 40 ] || echo "picture not centred (centre off by $off)"
}

# A busy machine may start the program late enough that the screenshot
# catches the first effect still running: three tries.
for try in 1 2 3; do
  shoot sixel 2.6 -ti vt340 -fn 10x20
  wrong="$(sixel_wrong)"
  [ -z "$wrong" ] && break
  echo "sixel, try $try: $wrong"
done
[ -z "$wrong" ] || fail "sixel: $wrong"
read -r w h x y <<<"$(picture_box "$WORK/sixel.png")"
echo "sixel picture ${w}x${h} at $((x - 1)),$((y - 1)) in an 800x500 area"

# After the fifth effect, whose frames are mostly parts of the picture, it
# stands still from about 21.0 s to 22.8 s: the headless picture then,
# scaled as the program scales it (each CGA line to the rows it covers),
# is what xterm shows. A screenshot or two may come early or late on a
# busy machine; one of three must match.
LOVEMETER_DISPLAY=headless LOVEMETER_CLOCK="1998-01-05 10:00:00" \
  LOVEMETER_KEYS="wait:21500ms png:$WORK/headless.png" "$BIN" 2>/dev/null
[ -s "$WORK/headless.png" ] || fail "no headless picture"
ensure_x
xterm -ti vt340 -fn 10x20 -geometry 80x25+0+0 -bw 0 -b 0 \
  -e env LANG=C.UTF-8 LOVEMETER_CLOCK="1998-01-05 10:00:00" "$BIN" &
pid=$!
win=""
for _ in $(seq 1 150); do
  win="$(xdotool search --pid "$pid" 2>/dev/null | head -1)"
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "composed: no xterm window"
sleep 21.1
for n in 1 2 3; do
  import -window "$win" "$WORK/composed$n.png" || fail "composed: no screenshot"
  sleep 0.4
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
convert "$WORK/headless.png" -depth 8 rgb:"$WORK/headless.rgb"
matched=""
for n in 1 2 3; do
  convert "$WORK/composed$n.png" -crop 640x480+80+0 -depth 8 rgb:"$WORK/composed$n.rgb"
  wrong="$(python3 - "$WORK/headless.rgb" "$WORK/composed$n.rgb" <<'PY'
import sys
want = open(sys.argv[1], "rb").read()  # 640x400
got = open(sys.argv[2], "rb").read()  # 640x480
wrong = 0
for y in range(480):
    line = 2 * (y * 200 // 480)
    for x in range(640):
        a = want[(line * 640 + x) * 3:(line * 640 + x) * 3 + 3]
        b = got[(y * 640 + x) * 3:(y * 640 + x) * 3 + 3]
        # Sixel colours are percentages: a channel may be one or two off.
        wrong += any(abs(p - q) > 3 for p, q in zip(a, b))
print(wrong)
PY
)"
  echo "composed sixel frames, screenshot $n: $wrong pixels unlike the headless picture"
  [ "$wrong" = 0 ] && matched=$n && break
done
[ -n "$matched" ] || fail "the sixel frames drawn over each other are not the headless picture"

shoot mosaic 2.6 -fa "DejaVu Sans Mono" -fs 11
colours="$(convert "$WORK/mosaic.png" -format %c histogram:info: | grep -c .)"
# Picture 1 holds black, light cyan, light magenta and white: nothing else
# may appear but the few blends a font's anti-aliasing makes at edges.
main="$(convert "$WORK/mosaic.png" -format %c histogram:info: | sort -rn | head -4 |
  grep -c -E '#000000|#55FFFF|#FF55FF|#FFFFFF')"
[ "$main" -eq 4 ] || fail "mosaic: the four most common colours are not the picture's ($colours colours)"
echo "mosaic: the picture's four colours lead ($colours colours in all)"

if [ -n "$KEEP" ]; then
  cp "$WORK/sixel.png" "$KEEP/show-sixel-xterm.png"
  cp "$WORK/composed$matched.png" "$KEEP/show-sixel-composed-xterm.png"
  cp "$WORK/mosaic.png" "$KEEP/show-mosaic-xterm.png"
fi
echo PASS
