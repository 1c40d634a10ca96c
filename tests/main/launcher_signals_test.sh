#!/usr/bin/env bash
# launcher_signals_test.sh <jigsaw program> <game folder>
# The real program as launchers end what is around it or end it, in a puzzle
# in play:
#   1. its standard output goes through a pipe whose reader (a launcher's
#      logger) is killed: the traces after it fail, the game goes on, and
#      Ctrl+Q writes the saved game and ends with status 0;
#   2. a hang-up (SIGHUP: the terminal it was started from closed) ends it in
#      order with status 0, as its close button does: the game in play is
#      not saved;
#   3. so does Ctrl+C (SIGINT), started as a terminal starts it;
#   4. two signals that come before it can end in order (it is stopped,
#      SIGINT and SIGTERM are sent, then it goes on) end it at once, by the
#      signal, with nothing saved;
#   5. started from an interactive bash in a terminal (a pty) that is then
#      closed, it gets two hang-ups, the shell's and the kernel's as the shell
#      exits, at once or (every second close: the shell runs an exit trap)
#      seconds apart: that is one request, and it ends in order with status 0
#      and its exit program runs to its end, every time
#      (JIGSAW_TERMINAL_CLOSES times, 4 unless set);
#   6. stuck in a write there (its output into a pipe that is never read, its
#      traces of keys fill it), one Ctrl+C leaves it stuck and a second one a
#      second later ends it, by the signal.
set -u
PROGRAM="$1"
GAME_DIR="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=game_driver.sh
source "$HERE/game_driver.sh"

drv_begin launcher-signals "$PROGRAM" "$GAME_DIR"
drv_user_folder

step() { echo "---- $*"; }

# Enter on the main menu starts the selected puzzle; waits until it is in
# play, and sets PLAYER to the player's folder.
start_puzzle() {
  drv_menu_ready
  drv_wait 30 "the player's set.bin" eval '[ -n "$(find "$DRV_USER" -mindepth 2 -name set.bin)" ]'
  PLAYER="$(dirname "$(find "$DRV_USER" -mindepth 2 -name set.bin | head -1)")"
  drv_mark
  drv_quick_key Return
  drv_wait_trace "PUZZLE::StartNow()" 30
  drv_wait_trace "init player panel" 60
  drv_game_time 2
}

# ---- 1. The logger stops.
step "the reader of standard output is killed in play, then Ctrl+Q"
mkfifo "$WORK/out.fifo"
cat "$WORK/out.fifo" >>"$DRV_LOG" &
READER=$!
trap 'drv_stop; kill "$READER" 2>/dev/null; [ -n "${JIGSAW_KEEP_WORK:-}" ] || rm -rf "$WORK"' EXIT
drv_mark
(cd "$DRV_GAME" && exec "$DRV_PROGRAM" >"$WORK/out.fifo" 2>"$WORK/err.txt") &
DRV_PID=$!
start_puzzle
kill "$READER"
wait "$READER" 2>/dev/null
# Traces go on (the sync key's among them) into the pipe with no reader.
xdotool windowfocus "$DRV_WINDOW" 2>/dev/null
xdotool key Insert
drv_quit_save 60
[ -n "$(find "$PLAYER" -name '*.pzl')" ] || drv_fail "no saved game written after the logger stopped"
cat "$WORK/err.txt"

# ---- 2. A hang-up in play.
step "a hang-up in play"
export XDG_DATA_HOME="$WORK/xdg-hang-up"
drv_start
start_puzzle
drv_mark
kill -HUP "$DRV_PID"
drv_wait_exit 60
STATUS=$?
[ "$STATUS" -eq 0 ] || drv_fail "exit status $STATUS after SIGHUP"
drv_seen "writing" && drv_fail "the game in play was saved on a hang-up"
[ -z "$(find "$PLAYER" -name '*.pzl')" ] || drv_fail "a saved game after a hang-up"
# ---- 3. Ctrl+C in play.
step "Ctrl+C in play"
export XDG_DATA_HOME="$WORK/xdg-interrupt"
drv_start env --default-signal=INT
start_puzzle
drv_mark
kill -INT "$DRV_PID"
drv_wait_exit 60
STATUS=$?
[ "$STATUS" -eq 0 ] || drv_fail "exit status $STATUS after SIGINT"
drv_seen "writing" && drv_fail "the game in play was saved on Ctrl+C"
[ -z "$(find "$PLAYER" -name '*.pzl')" ] || drv_fail "a saved game after Ctrl+C"

# ---- 4. A second signal before the game could end on the first.
step "SIGINT and SIGTERM while the game is stopped"
export XDG_DATA_HOME="$WORK/xdg-two-signals"
drv_start env --default-signal=INT
start_puzzle
drv_mark
kill -STOP "$DRV_PID"
kill -INT "$DRV_PID"
kill -TERM "$DRV_PID"
kill -CONT "$DRV_PID"
drv_wait_exit 60
STATUS=$?
# 128 + the signal's number: ended by it, whichever of the two came second.
[ "$STATUS" -eq 130 ] || [ "$STATUS" -eq 143 ] ||
  drv_fail "exit status $STATUS after two signals, not ended by either"
[ -z "$(find "$PLAYER" -name '*.pzl')" ] || drv_fail "a saved game after two signals"

# ---- A terminal: an interactive bash on a pty of its own (terminal.py), its
# commands through a pipe on descriptor 7. The game runs as the shell's
# foreground job through foreground_job.py, which notes the signals the job
# gets and the game's own exit status, as the shell dies with its terminal.
TERMINAL_PID=""
JOB=""
terminal_open() {
  rm -f "$WORK/terminal.in"
  mkfifo "$WORK/terminal.in"
  "$HERE/terminal.py" "$WORK/screen.txt" <"$WORK/terminal.in" >"$WORK/terminal.txt" 2>&1 &
  TERMINAL_PID=$!
  exec 7>"$WORK/terminal.in"
}
terminal_close() {
  echo close >&7
  exec 7>&-
  drv_wait 90 "the terminal's end" eval '! kill -0 "$TERMINAL_PID" 2>/dev/null'
  wait "$TERMINAL_PID"
  TERMINAL_PID=""
}
trap 'drv_stop; [ -n "$TERMINAL_PID" ] && kill "$TERMINAL_PID" 2>/dev/null
      [ -n "${JIGSAW_KEEP_WORK:-}" ] || rm -rf "$WORK"' EXIT
# drv_fail_details: what the job got and what the terminal showed.
drv_fail_details() {
  echo "---- signals the job got ----"
  cat "$JOB/signals" 2>/dev/null
  echo "---- the terminal ----"
  tr -d '\r' <"$WORK/screen.txt" 2>/dev/null | tail -5
  cat "$WORK/terminal.txt" 2>/dev/null
}
# job_start <job folder> [--stalled-output]: types the command that starts the
# game into the terminal; DRV_PID is the game's once it runs.
job_start() {
  JOB="$1"
  mkdir -p "$JOB"
  echo "==== start" >>"$DRV_LOG"
  drv_mark
  echo "type $(printf '%q ' cd "$DRV_GAME") && $(printf '%q ' "$HERE/foreground_job.py" "$@" -- \
    stdbuf -oL -eL "$DRV_PROGRAM") >>$(printf '%q' "$DRV_LOG") 2>&1" >&7
  drv_wait 60 "the game started from the terminal" test -s "$JOB/pid"
  DRV_PID="$(cat "$JOB/pid")"
  DRV_WINDOW=""
}
# STATUS: its status once it has ended.
job_wait_end() {
  drv_wait 60 "the game's end" test -s "$JOB/status"
  STATUS="$(cat "$JOB/status")"
  DRV_PID=""
}
# appears <seconds> <file>: true once the file is there, false after the time.
appears() {
  local deadline=$((SECONDS + $1 * DRV_SLOW))
  until [ -e "$2" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# ---- 5. The terminal closes.
# The edition's exit program runs after an orderly end only. It marks its
# end after a while, as a program that opens when the game ends runs on: the
# kernel's hang-up, which may come after the game ended, must not end it.
cat >"$DRV_GAME/editions.xml" <<'XML'
<edition>
	<url_file param="" />
	<exe_file param="ended.sh" />
	<splash1 param="" />
	<splash2 param="" />
</edition>
XML
printf '#!/bin/sh\n: >exit-program-started\nsleep 3\n: >exit-program-ran\n' >"$DRV_GAME/ended.sh"
chmod +x "$DRV_GAME/ended.sh"
CLOSES="${JIGSAW_TERMINAL_CLOSES:-4}"
ORDERLY=0
FAULTS=""
for close in $(seq "$CLOSES"); do
  SLOW=""
  # The shell slow to exit: its hang-up and the kernel's 2 s apart.
  [ $((close % 2)) -eq 0 ] && SLOW=", the shell slow to exit"
  step "the terminal the game was started from closes in play ($close of $CLOSES$SLOW)"
  export XDG_DATA_HOME="$WORK/xdg-terminal-$close"
  rm -f "$DRV_GAME/exit-program-started" "$DRV_GAME/exit-program-ran"
  terminal_open
  [ -n "$SLOW" ] && echo "type trap 'sleep 2' EXIT" >&7
  job_start "$WORK/terminal-job-$close"
  start_puzzle
  terminal_close
  SHELL_END="$(cat "$WORK/terminal.txt")"
  job_wait_end
  echo "$SHELL_END; the game's status $STATUS; the job got: $(tr '\n' ',' <"$JOB/signals")"
  [ "$SHELL_END" = "shell ended by signal 1" ] || drv_fail "the shell did not end by the hang-up: $SHELL_END"
  if [ "$STATUS" -ne 0 ]; then
    FAULTS="$FAULTS; close $close: status $STATUS"
  elif ! appears 30 "$DRV_GAME/exit-program-started"; then
    FAULTS="$FAULTS; close $close: no exit program"
  elif ! appears 30 "$DRV_GAME/exit-program-ran"; then
    FAULTS="$FAULTS; close $close: the exit program did not run to its end"
  else
    ORDERLY=$((ORDERLY + 1))
  fi
done
echo "terminal closes: $CLOSES, ended in order with status 0: $ORDERLY"
[ "$ORDERLY" -eq "$CLOSES" ] || drv_fail "a closing terminal did not end the game in order${FAULTS}"
rm -f "$DRV_GAME/editions.xml" "$DRV_GAME/ended.sh"

# ---- 6. Ctrl+C twice in the terminal ends a game stuck in a write.
step "Ctrl+C twice a second apart while the game is stuck writing its output"
export XDG_DATA_HOME="$WORK/xdg-stuck"
terminal_open
job_start "$WORK/stuck-job" --stalled-output
drv_wait 120 "the game window" drv_find_window
# The sync key, which the game traces, until a trace no longer fits.
stuck_by_keys() {
  [ -e "$JOB/stuck" ] && return 0
  drv_alive || drv_fail "the game ended before it was stuck"
  xdotool windowfocus "$DRV_WINDOW" 2>/dev/null
  xdotool key Insert
  return 1
}
drv_wait 120 "the game stuck in a write" stuck_by_keys
echo ctrl-c >&7
drv_wait 30 "Ctrl+C at the job" grep -q SIGINT "$JOB/signals"
sleep 1
drv_alive || drv_fail "one Ctrl+C ended a game stuck in a write"
echo ctrl-c >&7
job_wait_end
[ "$STATUS" -eq 130 ] || drv_fail "status $STATUS after Ctrl+C twice, not ended by SIGINT"
terminal_close
echo "OK"
exit 0
