#!/bin/bash
# The program in a real terminal (tmux, 80x25): a calculation, leaving, and
# the shell's screen and terminal modes as they were; then a SIGTERM in the
# middle of the form, with the log's record on disk.
set -u
BIN="$1"
WORK="$(mktemp -d)"
SOCK="lovemeter-e2e-$$"
T="tmux -L $SOCK"
fail() { echo "FAIL: $*"; $T capture-pane -t e2e -p; $T kill-server 2>/dev/null; rm -rf "$WORK"; exit 1; }
# Generous limits: they cost nothing when things go right, and the machine
# may be busy with other tests (the sanitizer build starts slowly).
wait_for() {  # text, tries
  for _ in $(seq 1 "${2:-150}"); do
    $T capture-pane -t e2e -p | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
# The shell is ready for a line when its prompt stands alone on the last
# line written; keys typed earlier would be echoed twice (once by the tty,
# once by the line editor).
wait_prompt() {
  for _ in $(seq 1 150); do
    $T capture-pane -t e2e -p | sed '/^$/d' | tail -1 | grep -qx '\$' && return 0
    sleep 0.1
  done
  return 1
}

# Starts the program from the shell and ends its picture show with Enter;
# the show's two-second wait then runs out and the main screen comes.
run_past_show() {  # command line, which start this is
  wait_prompt || fail "$2: no shell prompt"
  $T send-keys -t e2e "$1" Enter
  # Enter stops the show once the program has the terminal.
  for _ in $(seq 1 150); do
    [ "$($T display -p -t e2e '#{alternate_on}')" = 1 ] && break
    sleep 0.1
  done
  sleep 0.5
  $T send-keys -t e2e Enter
  wait_for "BERAPA KADAR CINTA" || fail "$2: main screen did not appear"
}

cd "$WORK" || exit 1
$T -f /dev/null new-session -d -x 80 -y 25 -s e2e "env -i HOME=$WORK TERM=xterm-256color LANG=C.UTF-8 PATH=/usr/bin:/bin PS1='$ ' bash --norc --noprofile" || exit 1
$T set -t e2e status off
# Signals go only to the program this shell started, never to another run's.
SHELL_PID="$($T display -p -t e2e '#{pane_pid}')"
signal() { pkill "$1" -P "$SHELL_PID" -f "$2"; }
running() { pgrep -P "$SHELL_PID" -f "$1" >/dev/null; }
wait_prompt || fail "shell did not start"
$T send-keys -t e2e 'stty -g > before.stty; echo shell-line-one' Enter
wait_for shell-line-one || fail "shell did not answer"
wait_prompt || fail "shell did not come back"
# What the shell's screen holds before the program, without its last prompt.
before_screen="$($T capture-pane -t e2e -p | sed '/^$/d' | sed '$d')"
run_past_show "LOVEMETER_CLOCK='1998-01-05 14:03:07' $BIN cinta.log; echo exit=\$?" "first start"
$T send-keys -t e2e "ROMEO" Enter
$T send-keys -t e2e "JULIET" Enter
wait_for "Kadar cinta kalian" || fail "no result box"
$T send-keys -t e2e Space
sleep 0.3
$T capture-pane -t e2e -p | grep -q "Kadar cinta kalian" && fail "result box stayed"
$T send-keys -t e2e Escape
wait_for "Kembali ke DOS" || fail "no exit dialog"
$T send-keys -t e2e y
wait_for "exit=0" || fail "program did not end with 0"
screen="$($T capture-pane -t e2e -p)"
[ "$(echo "$screen" | head -n "$(echo "$before_screen" | wc -l)")" = "$before_screen" ] || fail "shell screen not back"
echo "$screen" | grep -q '^Terima kasih sudah memakai LOVEMETER!' || fail "no exit notice"
echo "$screen" | grep -q 'Rp 10,000.00 saja.' || fail "no amount in the notice"
$T send-keys -t e2e 'stty -g > after.stty; cmp -s before.stty after.stty && echo modes-same' Enter
wait_for modes-same || fail "terminal modes changed"
printf '\r\nSenin, 5 Januari 1998, 14:03:%s WIB\r\n\r\nROMEO%25s   JULIET%24s   99\r\n' "$(sed -n 2p cinta.log | cut -c30-31)" "" "" > expected.log
cmp -s expected.log cinta.log || fail "log differs: $(od -c cinta.log | head)"

$T send-keys -t e2e "clear; LOVEMETER_HEAP=16383 $BIN; echo exit=\$?" Enter
wait_for "exit=1" || fail "the memory check did not end with 1"
screen="$($T capture-pane -t e2e -p)"
echo "$screen" | grep -qx 'Not enough memory.' || fail "no memory message"
echo "$screen" | grep -q 'Rp 10,000.00 saja.' || fail "no notice after the memory message"

run_past_show "clear; $BIN sig.log; echo exit=\$?" "second start"
$T send-keys -t e2e "AB" Enter "CD" Enter
wait_for "Kadar cinta kalian" || fail "no result box in the second run"
$T send-keys -t e2e Space "XY"
sleep 0.3
signal -TERM "$BIN sig.log"
wait_for "exit=143" || fail "SIGTERM did not end with 143"
grep -q "^AB  *CD  *" sig.log || fail "record lost at SIGTERM: $(od -c sig.log | head)"
$T send-keys -t e2e 'stty -g > after2.stty; cmp -s before.stty after2.stty && echo modes-again' Enter
wait_for modes-again || fail "terminal modes changed after SIGTERM"

# A crash: the terminal is restored by the crash handler, then the program
# dies of its signal.
run_past_show "clear; echo crash-line; $BIN; echo exit=\$?" "third start"
signal -SEGV "^$BIN\$"
wait_for "exit=139" || fail "a crash did not end with SIGSEGV"
$T capture-pane -t e2e -p | grep -qx crash-line || fail "shell screen not back after a crash"
$T send-keys -t e2e 'stty -g > after3.stty; cmp -s before.stty after3.stty && echo modes-after-crash' Enter
wait_for modes-after-crash || fail "terminal modes changed after a crash"

# A hang-up: the terminal is gone, but the log's record still reaches the file.
run_past_show "clear; $BIN hup.log; echo exit=\$?" "fourth start"
$T send-keys -t e2e "EF" Enter "GH" Enter
wait_for "Kadar cinta kalian" || fail "no result box in the fourth run"
signal -HUP "$BIN hup.log"
for _ in $(seq 1 150); do running "$BIN hup.log" || break; sleep 0.1; done
running "$BIN hup.log" && fail "SIGHUP did not end the program"
grep -q "^EF  *GH  *" hup.log || fail "record lost at SIGHUP: $(od -c hup.log | head)"

$T kill-server 2>/dev/null
rm -rf "$WORK"
echo PASS
