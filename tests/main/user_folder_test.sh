#!/usr/bin/env bash
# user_folder_test.sh <jigsaw program> <game folder>
# The per-user folder as players set it up, through the real program driven
# with X events, in a temporary copy of the game folder:
#   1. the company folder (XDG_DATA_HOME/<company>) is a link to a folder on
#      "another disk": the first start, Enter starts a puzzle, Ctrl+Q saves it
#      and exits 0; everything lands behind the link;
#   2. a restart through the same link finds the player and lists the saved game;
#   3. while it runs, a second copy on the same per-user folder says the game is
#      already running for this user, ends with status 1 and writes nothing;
#   4. Ctrl+Q ends the first copy.
set -u
PROGRAM="$1"
GAME_DIR="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=game_driver.sh
source "$HERE/game_driver.sh"

drv_begin user-folder "$PROGRAM" "$GAME_DIR"

step() { echo "---- $*"; }

# Every entry under the per-user data, links followed, with size and time.
snapshot() { find -L "$XDG_DATA_HOME" -printf '%p %s %T@\n' | sort; }

drv_user_folder
COMPANY="$(dirname "$DRV_USER")"
PRODUCT="$(basename "$DRV_USER")"
OTHER="$WORK/other disk"
mkdir -p "$OTHER" "$(dirname "$COMPANY")"
ln -s "$OTHER" "$COMPANY"

# ---- 1. First start through the link; a saved game.
step "first start with a linked company folder"
drv_start
drv_menu_ready
drv_seen "cannot be made or written" && drv_fail "the linked folder was taken for unwritable"
drv_wait 30 "the player's set.bin" eval '[ -n "$(find "$OTHER/$PRODUCT" -mindepth 2 -name set.bin)" ]'
PLAYER="$(cat "$OTHER/$PRODUCT/LC.pzl")"
[ -n "$PLAYER" ] || drv_fail "no player in LC.pzl"
drv_mark
drv_quick_key Return
drv_wait_trace "PUZZLE::StartNow()" 30
drv_wait_trace "init player panel" 60
drv_game_time 3
drv_mark
drv_quit_save
[ -f "$OTHER/$PRODUCT/$PLAYER/1.pzl" ] || drv_fail "Ctrl+Q left no saved game behind the link"
[ -L "$COMPANY" ] || drv_fail "the link was replaced"

# ---- 2. The restart finds the player and the saved game.
step "restart through the link"
drv_start
drv_menu_ready
drv_seen "FirstTimeStart" && drv_fail "the restart took itself for a first start"
drv_seen "detected save 1.pzl" || drv_fail "the restart does not list 1.pzl"
[ "$(cat "$OTHER/$PRODUCT/LC.pzl")" = "$PLAYER" ] || drv_fail "the player changed"
drv_seen "Readed last character is" || drv_fail "the restart did not read the player"

# ---- 3. A second copy on the same folder.
step "a second copy while the first runs"
BEFORE="$(snapshot)"
SECOND_STATUS=0
(cd "$DRV_GAME" && exec timeout 60 "$DRV_PROGRAM" >"$WORK/second.out" 2>"$WORK/second.err") || SECOND_STATUS=$?
cat "$WORK/second.err"
[ "$SECOND_STATUS" -eq 1 ] || drv_fail "the second copy ended with status $SECOND_STATUS"
grep -q "already running for this user" "$WORK/second.err" || drv_fail "the second copy did not say why it ended"
[ "$(snapshot)" = "$BEFORE" ] || { diff <(echo "$BEFORE") <(snapshot); drv_fail "the second copy wrote to the per-user folder"; }
drv_alive || drv_fail "the first copy ended"

# ---- 4. The first copy goes on and ends as usual.
step "the first copy ends"
drv_sync
drv_quit_save
echo "OK"
exit 0
