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
#      signal, with nothing saved.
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
echo "OK"
exit 0
