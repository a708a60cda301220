#!/bin/bash
# The picture show's rhythm in a real terminal: lovemeter runs in tmux and
# every burst of output the pane receives is timestamped. A second of
# silence is a pause between pictures; the spans between pauses are the
# effects. Compare with intro_bench (the modelled PC).
#
#   bench/tmux_show_timing.sh path/to/lovemeter [seconds]
set -u
BIN="$(realpath "$1")"
SECONDS_TO_WATCH="${2:-26}"
WORK="$(mktemp -d)"
T="tmux -L ${LOVEMETER_TMUX_SOCKET:-lovemeter-show-$$}"
$T -f /dev/null new-session -d -x 80 -y 25 -s show \
  "env -i HOME=$WORK TERM=tmux-256color LANG=C.UTF-8 PATH=/usr/bin:/bin sleep 1000" || exit 1
$T pipe-pane -t show -o "perl -MTime::HiRes=time -e '\$|=1; while (sysread(STDIN, \$b, 65536)) { printf \"%.4f\\n\", time }' > $WORK/times"
$T respawn-pane -k -t show "env -i HOME=$WORK TERM=tmux-256color LANG=C.UTF-8 PATH=/usr/bin:/bin $BIN"
sleep "$SECONDS_TO_WATCH"
$T send-keys -t show Enter
sleep 1
$T send-keys -t show Escape
sleep 0.5
$T send-keys -t show y
sleep 0.5
$T kill-server 2>/dev/null
awk 'NR == 1 { start = $1; prev = $1; next }
     $1 - prev >= 0.5 { printf "effect %.2f s, pause %.2f s\n", prev - start, $1 - prev; start = $1 }
     { prev = $1 }' "$WORK/times"
rm -rf "$WORK"
