#!/usr/bin/env bash
# closed_descriptors_test.sh <jigsaw program> <game folder>
# The real program started with standard input, output and error all closed,
# as some launchers start programs: it loads to the main menu (the first
# pass writes the player's "set.bin"), Ctrl+Q ends it with status 0, and its
# traces went into none of the files it opened.
set -u
PROGRAM="$1"
GAME_DIR="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=game_driver.sh
source "$HERE/game_driver.sh"

drv_begin closed-descriptors "$PROGRAM" "$GAME_DIR"
drv_user_folder

(cd "$DRV_GAME" && exec "$DRV_PROGRAM" <&- >&- 2>&-) &
DRV_PID=$!

in_menu() {
  drv_alive || drv_fail "the game ended while loading"
  [ -n "$(find "$DRV_USER" -mindepth 2 -name set.bin 2>/dev/null)" ]
}
drv_wait 120 "the main menu (the player's set.bin)" in_menu
drv_wait 30 "the game window" drv_find_window
drv_quit_save 60

# The files the game wrote hold what the game writes, and the lock nothing.
PLAYER="$(cat "$DRV_USER/LC.pzl")"
[ -d "$DRV_USER/$PLAYER" ] || drv_fail "LC.pzl names no player folder: $PLAYER"
[ "$(head -c 3 "$DRV_USER/game.xml" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] || drv_fail "game.xml does not start as written"
[ "$(grep -c . "$DRV_USER/game.xml")" -eq 4 ] || drv_fail "game.xml holds more than its four lines"
[ ! -s "$DRV_USER/.lock" ] || drv_fail "something was written into the lock file"
echo "OK"
exit 0
