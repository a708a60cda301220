#!/bin/bash
# The picture show in tmux at 80x25, a terminal without pixels: the
# pictures' words stand in the pane as text at some time during the show,
# read back as tmux has them (capture-pane), and Enter still ends the show.
set -u
BIN="$(realpath "$1")"
WORK="$(mktemp -d)"
SOCK="lovemeter-words-$$"
T="tmux -L $SOCK"
cleanup() { $T kill-server 2>/dev/null; rm -rf "$WORK"; }
fail() { echo "FAIL: $*"; $T capture-pane -t words -p; cleanup; exit 1; }

PHRASES=("Tekan Enter untuk mulai" "Spasi: berhenti sejenak" "mempersembahkan"
  "kalkulator cinta" "dibuat dengan cinta oleh lovemeter" "Semoga cinta selalu"
  "Sahabat-sahabatku")
NEEDED=6

cd "$WORK" || exit 1
$T -f /dev/null new-session -d -x 80 -y 25 -s words \
  "env -i HOME=$WORK TERM=xterm-256color LANG=C.UTF-8 PATH=/usr/bin:/bin $BIN; sleep 30" || exit 1
$T set -t words status off

# The show takes about a minute; each picture stands about two seconds.
declare -A seen=()
for _ in $(seq 1 450); do
  pane="$($T capture-pane -t words -p)" || fail "the pane went away"
  for phrase in "${PHRASES[@]}"; do
    [ -n "${seen[$phrase]:-}" ] && continue
    if grep -qF -- "$phrase" <<<"$pane"; then
      seen[$phrase]=1
      echo "seen: $phrase"
    fi
  done
  [ "${#seen[@]}" = "${#PHRASES[@]}" ] && break
  grep -qF "BERAPA KADAR CINTA" <<<"$pane" && break
  sleep 0.15
done
for phrase in "${PHRASES[@]}"; do
  [ -z "${seen[$phrase]:-}" ] && echo "not seen: $phrase"
done
[ "${#seen[@]}" -ge "$NEEDED" ] || fail "only ${#seen[@]} of ${#PHRASES[@]} phrases stood as text"

$T send-keys -t words Enter
for _ in $(seq 1 100); do
  $T capture-pane -t words -p | grep -qF "BERAPA KADAR CINTA" && break
  sleep 0.1
done
$T capture-pane -t words -p | grep -qF "BERAPA KADAR CINTA" || fail "no form after the show"
cleanup
echo PASS
