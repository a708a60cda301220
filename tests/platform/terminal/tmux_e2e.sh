#!/bin/bash
# The program in a real terminal (tmux, 80x25): a calculation, leaving, and
# the shell's screen and terminal modes as they were; then every signal at
# every stage (picture show, form, result box), a terminal that goes away,
# redirected output, a charset without UTF-8 and a terminal too dumb to use.
set -u
BIN="$1"
WORK="$(mktemp -d)"
SOCK="${LOVEMETER_E2E_SOCKET:-lovemeter-e2e-$$}"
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
# The pane keeps tmux's own TMUX, as every pane has it; its shell keeps no history.
$T -f /dev/null new-session -d -x 80 -y 25 -s e2e "env -i HOME=$WORK TERM=xterm-256color LANG=C.UTF-8 PATH=/usr/bin:/bin PS1='$ ' HISTFILE=/dev/null TMUX=\"\$TMUX\" bash --norc --noprofile" || exit 1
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
before_title="$($T display -p -t e2e '#{pane_title}')"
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
# No question reached tmux that it took for a title: not under the
# xterm entry, whose alternate screen saves and restores the title, nor
# under tmux's own default, screen, whose entry does not.
after_title="$($T display -p -t e2e '#{pane_title}')"
[ "$after_title" = "$before_title" ] || fail "pane title changed: '$before_title' became '$after_title'"
$T send-keys -t e2e "clear; TERM=screen LOVEMETER_SPEED=max $BIN; echo exit=\$?" Enter
for _ in $(seq 1 150); do
  [ "$($T display -p -t e2e '#{alternate_on}')" = 1 ] && break
  sleep 0.1
done
sleep 1
during_title="$($T display -p -t e2e '#{pane_title}')"
$T send-keys -t e2e C-c
wait_for "exit=130" || fail "TERM=screen: Ctrl-C did not end with 130"
after_title="$($T display -p -t e2e '#{pane_title}')"
[ "$during_title" = "$before_title" ] || fail "TERM=screen: pane title became '$during_title'"
[ "$after_title" = "$before_title" ] || fail "TERM=screen: pane title left as '$after_title'"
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

# The terminal as the shell had it: its modes, the main screen, the cursor.
handed_back() {  # what was done
  [ "$($T display -p -t e2e '#{alternate_on}')" = 0 ] || fail "$1: still in the alternate screen"
  [ "$($T display -p -t e2e '#{cursor_flag}')" = 1 ] || fail "$1: cursor hidden"
  wait_prompt || fail "$1: no prompt"
  $T send-keys -t e2e "stty -g > now.stty; cmp -s before.stty now.stty && echo modes-same-$2" Enter
  wait_for "modes-same-$2" || fail "$1: terminal modes changed"
}

# Brings a fresh run to a stage: the picture show, the form (after one
# calculation, with text typed) or the result box.
start_at() {  # stage, log, command tail
  local cmd="LOVEMETER_SPEED=max $BIN $2$3"
  case "$1" in
    show)
      wait_prompt || fail "$1: no prompt"
      $T send-keys -t e2e "clear; $cmd" Enter
      for _ in $(seq 1 150); do
        [ "$($T display -p -t e2e '#{alternate_on}')" = 1 ] && break
        sleep 0.1
      done
      sleep 0.3 ;;
    form)
      run_past_show "clear; $cmd" "$1"
      $T send-keys -t e2e "AB" Enter "CD" Enter
      wait_for "Kadar cinta kalian" || fail "$1: no result box"
      $T send-keys -t e2e Space "XY"
      sleep 0.3 ;;
    result)
      run_past_show "clear; $cmd" "$1"
      $T send-keys -t e2e "AB" Enter "CD" Enter
      wait_for "Kadar cinta kalian" || fail "$1: no result box" ;;
  esac
}

# Ends a run that is still going by the keys a person would use.
end_by_keys() {  # stage
  case "$1" in
    show) $T send-keys -t e2e Enter; wait_for "BERAPA KADAR CINTA" || fail "show: no form after" ;;
    result) $T send-keys -t e2e Space; sleep 0.3 ;;
  esac
  $T send-keys -t e2e Escape
  wait_for "Kembali ke DOS" || fail "$1: no exit dialog"
  $T send-keys -t e2e y
}

records_kept() {  # stage, log, what
  [ "$1" = show ] && return 0
  grep -q "^AB  *CD  *" "$2" || fail "$3: record lost: $(od -c "$2" | head)"
}

declare -A CODE=([INT]=130 [TERM]=143 [HUP]=129 [QUIT]=131)
n=0
for sig in INT TERM HUP QUIT TSTP WINCH; do
  for stage in show form result; do
    n=$((n + 1))
    what="$sig at the $stage"
    log="m$n.log"
    case "$sig" in
      TSTP)
        start_at "$stage" "$log" ""
        $T send-keys -t e2e C-z
        wait_for "Stopped" || fail "$what: Ctrl-Z did not stop the program"
        handed_back "$what (stopped)" "$n-stopped"
        $T send-keys -t e2e "clear; fg; echo exit=\$?" Enter
        for _ in $(seq 1 50); do
          [ "$($T display -p -t e2e '#{alternate_on}')" = 1 ] && break
          sleep 0.1
        done
        [ "$($T display -p -t e2e '#{alternate_on}')" = 1 ] || fail "$what: fg did not take the screen"
        case "$stage" in
          form) wait_for "BERAPA KADAR CINTA" || fail "$what: no repaint after fg" ;;
          result) wait_for "Kadar cinta kalian" || fail "$what: no repaint after fg" ;;
        esac
        end_by_keys "$stage"
        wait_for "exit=0" || fail "$what: did not end with 0 after fg" ;;
      WINCH)
        start_at "$stage" "$log" "; echo exit=\$?"
        $T resize-window -t e2e -x 40 -y 20
        if [ "$stage" = form ]; then
          # Too small: the notice in full, wrapped to the width.
          wait_for "Enlarge the terminal to 80x25 (now" || fail "$what: no notice to enlarge"
          [ "$($T capture-pane -t e2e -p | grep -c '^40x20)\.$')" = 2 ] || fail "$what: the notice is cut off"
        fi
        sleep 0.3
        $T resize-window -t e2e -x 80 -y 25
        running "$BIN $log" || fail "$what: a resize ended the program"
        case "$stage" in
          form) wait_for "BERAPA KADAR CINTA" || fail "$what: the screen did not come back" ;;
          result) wait_for "Kadar cinta kalian" || fail "$what: the screen did not come back" ;;
        esac
        end_by_keys "$stage"
        wait_for "exit=0" || fail "$what: did not end with 0" ;;
      *)
        start_at "$stage" "$log" "; echo exit=\$?"
        signal "-$sig" "$BIN $log"
        wait_for "exit=${CODE[$sig]}" || fail "$what: did not end with ${CODE[$sig]}" ;;
    esac
    handed_back "$what" "$n"
    records_kept "$stage" "$log" "$what"
  done
done

# The terminal goes away without a SIGHUP reaching the program (ignored, as
# under nohup): it must notice, end as a hang-up does, and keep its records.
$T -f /dev/null new-session -d -s gone -x 80 -y 25 \
  "env -i HOME=$WORK TERM=xterm-256color LANG=C.UTF-8 PATH=/usr/bin:/bin bash --norc --noprofile -c \"trap '' HUP; cd $WORK; LOVEMETER_SPEED=max $BIN gone.log; echo \\\$? > gone.status\""
sleep 1
$T send-keys -t gone Enter
sleep 1
$T send-keys -t gone "AB" Enter "CD" Enter
for _ in $(seq 1 50); do $T capture-pane -t gone -p | grep -q "Kadar cinta kalian" && break; sleep 0.1; done
$T kill-session -t gone
for _ in $(seq 1 50); do [ -s gone.status ] && break; sleep 0.1; done
[ "$(cat gone.status 2>/dev/null)" = 129 ] || fail "a terminal gone did not end as a hang-up: $(cat gone.status 2>/dev/null)"
grep -q "^AB  *CD  *" gone.log || fail "record lost when the terminal went away: $(od -c gone.log | head)"

# Standard output redirected: the closing notice is console text, so it
# still reaches the terminal; the file gets only standard output.
run_past_show "clear; LOVEMETER_SPEED=max $BIN > out.txt; echo exit=\$?" "redirected"
end_by_keys form
wait_for "exit=0" || fail "redirected: did not end with 0"
$T capture-pane -t e2e -p | grep -q '^Terima kasih sudah memakai LOVEMETER!' || fail "redirected: no notice on the terminal"
grep -q "Terima kasih" out.txt && fail "redirected: the notice went into the file"

# A charset without UTF-8: nothing but ASCII reaches the terminal.
$T pipe-pane -t e2e -o "cat > ascii.raw"
run_past_show "clear; LANG=C LOVEMETER_SPEED=max $BIN; echo exit=\$?" "LANG=C"
end_by_keys form
wait_for "exit=0" || fail "LANG=C: did not end with 0"
$T pipe-pane -t e2e
[ -s ascii.raw ] || fail "LANG=C: nothing recorded"
if LC_ALL=C grep -q '[^[:print:][:cntrl:]]' ascii.raw; then fail "LANG=C: bytes beyond ASCII sent"; fi

# A terminal without cursor addressing is refused, plainly.
$T send-keys -t e2e "clear; TERM=dumb $BIN; echo exit=\$?" Enter
wait_for "exit=2" || fail "TERM=dumb was not refused"
$T capture-pane -t e2e -p | grep -q "the terminal type is not known" || fail "TERM=dumb: no message"
handed_back "TERM=dumb" dumb

$T kill-server 2>/dev/null
rm -rf "$WORK"
echo PASS
