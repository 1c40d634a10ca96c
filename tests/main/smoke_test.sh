#!/usr/bin/env bash
# smoke_test.sh <jigsaw program> <game folder>
# Runs the game in a temporary copy of the game folder with its own per-user
# folder, waits for the main menu (the first frame writes the player's
# "set.bin"), presses Ctrl+Q and expects a clean exit with the per-user files.
set -u
PROGRAM="$1"
GAME_DIR="$2"

if [ -z "${DISPLAY:-}" ]; then echo "no DISPLAY: skipped"; exit 77; fi
if ! command -v xdotool >/dev/null 2>&1; then echo "no xdotool: skipped"; exit 77; fi
if [ ! -f "$GAME_DIR/pzls.xml" ]; then echo "no game data in $GAME_DIR: skipped"; exit 77; fi

WORK="$(mktemp -d "${TMPDIR:-/tmp}/jigsaw-smoke-XXXXXX")"
PID=""
cleanup() {
  if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then kill "$PID" 2>/dev/null; fi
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

# The main menu: its first frame saves the player's record.
for _ in $(seq 1 600); do
  [ -n "$(find "$XDG_DATA_HOME" -name set.bin 2>/dev/null)" ] && break
  kill -0 "$PID" 2>/dev/null || fail "the game ended while loading"
  sleep 0.1
done
[ -n "$(find "$XDG_DATA_HOME" -name set.bin 2>/dev/null)" ] || fail "no main menu within 60 s"
sleep 0.5

WINDOW="$(xdotool search --sync --onlyvisible --pid "$PID" 2>/dev/null | head -1)"
[ -n "$WINDOW" ] || WINDOW="$(xdotool search --onlyvisible --name "Jigsaw" 2>/dev/null | tail -1)"
[ -n "$WINDOW" ] || fail "the game window was not found"

# Ctrl+Q, held over a few frames.
for _ in 1 2 3; do
  kill -0 "$PID" 2>/dev/null || break
  xdotool windowfocus "$WINDOW" 2>/dev/null
  xdotool keydown ctrl keydown q
  sleep 0.3
  xdotool keyup q keyup ctrl
  for _ in $(seq 1 50); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
  done
done

if kill -0 "$PID" 2>/dev/null; then fail "the game did not end on Ctrl+Q"; fi
wait "$PID"
STATUS=$?
PID=""
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS"

GAME_FOLDER="$(dirname "$(find "$XDG_DATA_HOME" -name LC.pzl | head -1)")"
[ -f "$GAME_FOLDER/LC.pzl" ] || fail "no LC.pzl"
[ -f "$GAME_FOLDER/game.xml" ] || fail "no game.xml"
[ -n "$(find "$GAME_FOLDER" -mindepth 2 -name set.bin)" ] || fail "no player set.bin"
[ -z "$(find "$GAME_FOLDER" -name '*.pzl' ! -name LC.pzl)" ] || fail "Ctrl+Q in the menu wrote a saved game"
grep -q "Init Complete" "$WORK/out.txt" || fail "the loader did not complete"
echo "OK"
exit 0
