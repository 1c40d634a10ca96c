#!/usr/bin/env bash
# file_size_limit_test.sh <jigsaw program> <game folder>
# The real program under a file-size limit of nothing (ulimit -f 0), each time
# on a first start in a per-user folder of its own:
#   1. its output through pipes: no file of the player's can be written, and
#      standard error says so once for each of "game.xml", "LC.pzl" and
#      "set.bin", naming what will not be kept; the main menu comes up and
#      Ctrl+Q ends it with status 0;
#   2. its standard output and error into files, as a session log takes them:
#      nothing of it can be written there, yet the window comes up and Ctrl+Q
#      ends the game with status 0 (not by the limit's signal).
set -u
PROGRAM="$1"
GAME_DIR="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=game_driver.sh
source "$HERE/game_driver.sh"

drv_begin file-size-limit "$PROGRAM" "$GAME_DIR"
drv_user_folder

step() { echo "---- $*"; }

# Starts the program in the game folder under the limit, with its standard
# output and error going where the arguments say.
start_limited() {
  local out="$1" err="$2"
  (cd "$DRV_GAME" && ulimit -f 0 && exec "$DRV_PROGRAM" >"$out" 2>"$err") &
  DRV_PID=$!
}

# ---- 1. Output through pipes; what is not kept is told.
step "first start under the limit, output through pipes"
mkfifo "$WORK/out.fifo" "$WORK/err.fifo"
# The readers are outside the limit: what reaches them lands in files.
cat "$WORK/out.fifo" >"$DRV_LOG" &
OUT_READER=$!
cat "$WORK/err.fifo" >"$WORK/err.txt" &
ERR_READER=$!
# A reader whose writer never came would wait for ever.
trap 'drv_stop; kill "$OUT_READER" "$ERR_READER" 2>/dev/null; [ -n "${JIGSAW_KEEP_WORK:-}" ] || rm -rf "$WORK"' EXIT
drv_mark
start_limited "$WORK/out.fifo" "$WORK/err.fifo"
drv_menu_ready
drv_quit_save 60
# The readers end once the game's end has closed the pipes' last writers.
readers_ended() { ! kill -0 "$OUT_READER" 2>/dev/null && ! kill -0 "$ERR_READER" 2>/dev/null; }
drv_wait 30 "the readers of the game's output to end (a pipe still had a writer)" readers_ended
wait "$OUT_READER" "$ERR_READER"
cat "$WORK/err.txt"
told() {
  local what="$1" file="$2" lines
  lines="$(grep -cF "Error: $what will not be kept (cannot write $file: File too large); the game goes on." "$WORK/err.txt")"
  [ "$lines" -eq 1 ] || drv_fail "$file told $lines times on standard error, not once"
}
PLAYER_DIR="$(find "$DRV_USER" -mindepth 1 -maxdepth 1 -type d | head -1)"
[ -n "$PLAYER_DIR" ] || drv_fail "no player folder made"
PLAYER="$(basename "$PLAYER_DIR")"
told "the display mode" "$DRV_USER/game.xml"
told "the choice of player" "$DRV_USER/LC.pzl"
told "the settings and scores of player \"$PLAYER\"" "$DRV_USER/$PLAYER/set.bin"
for f in game.xml LC.pzl "$PLAYER/set.bin"; do
  [ ! -e "$DRV_USER/$f" ] || drv_fail "$f was written past the limit"
done

# ---- 2. Output into files at the limit.
step "first start under the limit, output into files"
export XDG_DATA_HOME="$WORK/xdg-files"
DRV_LOG="$WORK/files-out.txt"
start_limited "$DRV_LOG" "$WORK/files-err.txt"
window_or_end() {
  local status
  if ! drv_alive; then
    wait "$DRV_PID"
    status=$?
    DRV_PID=""
    drv_fail "the game ended at start with status $status"
  fi
  drv_find_window
}
drv_wait 60 "the game window" window_or_end
# Ctrl+Q is read once the game has loaded to its menu; it is held till then.
drv_quit_save 180
[ ! -s "$WORK/files-out.txt" ] && [ ! -s "$WORK/files-err.txt" ] || drv_fail "output was written past the limit"
echo "OK"
exit 0
