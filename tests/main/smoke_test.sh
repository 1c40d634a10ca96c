#!/usr/bin/env bash
# smoke_test.sh <jigsaw program> <game folder>
# Runs the game in a temporary copy of the game folder with its own per-user
# folder, waits for the main menu (loading complete and the player's "set.bin"
# written by the first frame; its traces reach the log as they are written),
# holds Ctrl+Q until the game ends and expects a
# clean exit with the per-user files. Every wait polls for its state against
# a deadline, so a slow or loaded machine only makes it take longer.
set -u
PROGRAM="$1"
GAME_DIR="$2"
LOAD_SECONDS="${JIGSAW_SMOKE_LOAD_SECONDS:-120}"
QUIT_SECONDS="${JIGSAW_SMOKE_QUIT_SECONDS:-40}"

if [ -z "${DISPLAY:-}" ]; then echo "no DISPLAY: skipped"; exit 77; fi
if ! command -v xdotool >/dev/null 2>&1; then echo "no xdotool: skipped"; exit 77; fi
if [ ! -f "$GAME_DIR/pzls.xml" ]; then echo "no game data in $GAME_DIR: skipped"; exit 77; fi

WORK="$(mktemp -d "${TMPDIR:-/tmp}/jigsaw-smoke-XXXXXX")"
PID=""
# shellcheck source=game_driver.sh
source "$(dirname "$0")/game_driver.sh"
cleanup() {
  drv_stop
  if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then kill "$PID" 2>/dev/null; wait "$PID" 2>/dev/null; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

cp -r "$GAME_DIR" "$WORK/game"
export XDG_DATA_HOME="$WORK/xdg"
export SDL_AUDIODRIVER=dummy
cd "$WORK/game"
"$PROGRAM" >"$WORK/out.txt" 2>&1 &
PID=$!

fail() {
  echo "FAIL: $*"
  echo "---- last output ----"
  tail -40 "$WORK/out.txt"
  exit 1
}

alive() { kill -0 "$PID" 2>/dev/null; }
in_menu() {
  grep -q "Init Complete" "$WORK/out.txt" 2>/dev/null &&
    [ -n "$(find "$XDG_DATA_HOME" -name set.bin 2>/dev/null)" ]
}

# The main menu: the loader has finished and the first frame saved the record.
deadline=$((SECONDS + LOAD_SECONDS))
until in_menu; do
  alive || fail "the game ended while loading"
  [ "$SECONDS" -lt "$deadline" ] || fail "no main menu within $LOAD_SECONDS s"
  sleep 0.1
done

# Traces reach the log line by line while the game runs, also when standard
# output is a file: the first frame's last one is there without an exit.
deadline=$((SECONDS + 20))
until grep -q "Settings off ok" "$WORK/out.txt" 2>/dev/null; do
  alive || fail "the game ended in the main menu"
  [ "$SECONDS" -lt "$deadline" ] || fail "\"Settings off ok\" not in the log while the game runs"
  sleep 0.1
done

# The game's window.
WINDOW=""
deadline=$((SECONDS + 30))
while [ -z "$WINDOW" ]; do
  alive || fail "the game ended in the main menu"
  WINDOW="$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | head -1)"
  [ -n "$WINDOW" ] || WINDOW="$(xdotool search --onlyvisible --name "Jigsaw" 2>/dev/null | tail -1)"
  [ -n "$WINDOW" ] && break
  [ "$SECONDS" -lt "$deadline" ] || fail "the game window was not found"
  sleep 0.1
done

# Ctrl+Q held down until the game ends, through the X-event driver's own
# quit: whichever pass reads the keys sees both down, however long a pass
# takes, and the exit status must be 0.
DRV_PID="$PID"
DRV_WINDOW="$WINDOW"
DRV_LOG="$WORK/out.txt"
PID=""
drv_quit_save "$QUIT_SECONDS"

GAME_FOLDER="$(dirname "$(find "$XDG_DATA_HOME" -name LC.pzl | head -1)")"
[ -f "$GAME_FOLDER/LC.pzl" ] || fail "no LC.pzl"
[ -f "$GAME_FOLDER/game.xml" ] || fail "no game.xml"
[ -n "$(find "$GAME_FOLDER" -mindepth 2 -name set.bin)" ] || fail "no player set.bin"
[ -z "$(find "$GAME_FOLDER" -name '*.pzl' ! -name LC.pzl)" ] || fail "Ctrl+Q in the menu wrote a saved game"
echo "OK"
exit 0
