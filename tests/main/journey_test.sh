#!/usr/bin/env bash
# journey_test.sh <jigsaw program> <game folder>
# A new player's whole journey through the real program, driven with real X
# events in a temporary copy of the game folder with its own per-user folder.
# It checks files and traces, never pixels:
#   1. the first start writes the per-user files;
#   2. Enter starts the selected puzzle; Ctrl+Alt+Q changes nothing; Ctrl+Q writes
#      its saved game and exits 0;
#   3. (set-up) a copy of that game with its first two pieces grouped, resumed and
#      saved again, tells how far apart two neighbours lie;
#   4. a restart lists the saved game and resumes it (quick clicks); the second
#      piece is dragged to the right of the first and they join; Ctrl+Q saves it;
#   5. the saved game, crafted to hold every piece but the last in one group, is
#      resumed and saved, which tells where the last piece's neighbour lies;
#   6. resumed again, the last piece is dropped beside it: the puzzle is won, the
#      saved game deleted, "Progress.xml" gets its element;
#   6b. the same game once more, its last piece joined under the quit question
#      and the program then ended by SIGTERM (the window's close message): the
#      win is kept all the same, and nothing is saved;
#   6c. the same game once more with a folder where "Progress.xml" goes: the
#      win cannot be written, standard error says so, and the saved game it
#      was resumed from is kept;
#   7. the next start reads the new totals from the player's "set.bin".
# Every wait polls for its state against a deadline, so a slow or loaded
# machine only makes it take longer.
set -u
PROGRAM="$1"
GAME_DIR="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=game_driver.sh
source "$HERE/game_driver.sh"

drv_begin journey "$PROGRAM" "$GAME_DIR"

step() { echo "---- $*"; }

piece() { drv_piece "$@"; }
root_attr() { drv_save_attr "$@"; }

# Starts the game and resumes 1.pzl, one drop from its end, until its loose
# pieces have faded in.
resume_last_drop() {
  drv_start
  drv_menu_ready
  drv_resume 1.pzl
  drv_game_time 1.5
  drv_no_help_popups "$PIECES" "$SAVE"
}

# ---- 1. First start.
step "first start"
drv_start
drv_menu_ready
drv_wait 30 "the player's set.bin" eval '[ -n "$(find "$DRV_USER" -mindepth 2 -name set.bin)" ]'
PLAYER="$(dirname "$(find "$DRV_USER" -mindepth 2 -name set.bin | head -1)")"
[ -f "$DRV_USER/game.xml" ] || drv_fail "no game.xml"
[ -f "$DRV_USER/LC.pzl" ] || drv_fail "no LC.pzl"
grep -q "<Main " "$DRV_USER/game.xml" || drv_fail "game.xml has no video mode"

# ---- 2. Enter starts the selected puzzle; Ctrl+Q saves it and ends.
step "Enter starts the puzzle, Ctrl+Q saves it"
drv_mark
drv_quick_key Return
drv_wait_trace "PUZZLE::StartNow()" 30
drv_wait_trace "PIECE SYSTEM    Init compleate" 60
drv_wait_trace "init player panel" 60
drv_game_time 3     # the pieces fly in to their places
PICTURE="$(tail -n +"$((DRV_MARK + 1))" "$DRV_LOG" | sed -n 's/^===================== //p' | head -1)"

# Ctrl+Alt+Q is not Ctrl+Q: down Ctrl, Alt, Q, then up Q, Alt, Ctrl. The game
# drops key-downs while Alt is held (the sync key's too), so the sync comes
# once Alt is up.
step "Ctrl+Alt+Q changes nothing"
drv_mark
xdotool windowfocus "$DRV_WINDOW" 2>/dev/null
xdotool keydown ctrl
DRV_KEYS_DOWN="ctrl"
drv_sync
xdotool keydown alt keydown q
sleep 0.2
xdotool keyup q
sleep 0.2
xdotool keyup alt
drv_sync
xdotool keyup ctrl
DRV_KEYS_DOWN=""
drv_game_time 1
drv_alive || drv_fail "the game ended on Ctrl+Alt+Q"
drv_seen "writing" && drv_fail "Ctrl+Alt+Q wrote a saved game"
[ -z "$(find "$PLAYER" -name '*.pzl')" ] || drv_fail "a saved game after Ctrl+Alt+Q"

drv_mark
drv_quit_save
drv_seen "writing $PLAYER/1.pzl" || drv_fail "Ctrl+Q did not write 1.pzl"
SAVE="$PLAYER/1.pzl"
[ -f "$SAVE" ] || drv_fail "no saved game"
[ "$(root_attr ImgAdr "$SAVE")" = "$PICTURE" ] || drv_fail "the saved game is not of $PICTURE"
PIECES=$(grep -c "<Piece " "$SAVE")
[ "$PIECES" -ge 4 ] || drv_fail "the saved game holds $PIECES pieces"

# ---- 3. How far apart two neighbours lie: a copy of the game with pieces 1
# and 2 (the first row's first two) grouped side by side is resumed in a
# folder of its own; the board lines the group up exactly, and Ctrl+Q saves it.
step "measuring the cut"
cp -r "$XDG_DATA_HOME" "$WORK/probe"
MAIN_XDG="$XDG_DATA_HOME"
export XDG_DATA_HOME="$WORK/probe"
PROBE="$WORK/probe/${PLAYER#"$MAIN_XDG/"}/1.pzl"
drv_craft_pair "$SAVE" "$PROBE"
drv_start
drv_menu_ready
drv_resume 1.pzl
drv_mark
drv_quit_save
CELL_W=$(( $(piece 2 posx "$PROBE") - $(piece 1 posx "$PROBE") ))
[ "$CELL_W" -gt 10 ] && [ "$CELL_W" -lt 400 ] || drv_fail "the group was not lined up ($CELL_W)"
export XDG_DATA_HOME="$MAIN_XDG"
echo "cell width $CELL_W"

# ---- 4. A restart lists the game and resumes it; two neighbours join.
step "resume, drag two neighbours together, save"
drv_start
drv_menu_ready
drv_seen "detected save 1.pzl" || drv_fail "the restart does not list 1.pzl"
drv_resume 1.pzl
drv_mark
drv_game_time 1.5   # loose pieces fade in and take no partner before
drv_no_help_popups 1 "$SAVE"
# The first piece, on top of all loose pieces after a resume, is parked away
# from the second; then the second is dragged to its right.
X1=$(piece 2 posx "$SAVE"); Y1=$(piece 2 posy "$SAVE")
PX=$([ "$X1" -gt 512 ] && echo 250 || echo 700)
PY=$([ "$Y1" -gt 384 ] && echo 200 || echo 560)
echo "first piece from $(piece 1 posx "$SAVE"),$(piece 1 posy "$SAVE") to $PX,$PY;" \
  "second from $X1,$Y1 to $((PX + CELL_W)),$PY"
drv_drag "$(piece 1 posx "$SAVE")" "$(piece 1 posy "$SAVE")" "$PX" "$PY"
drv_mark
drv_drag "$X1" "$Y1" "$((PX + CELL_W))" "$PY"
drv_wait_trace "Test complete" 30
drv_mark
drv_quit_save
drv_seen "writing $SAVE" || drv_fail "Ctrl+Q did not write the resumed game back to 1.pzl"
[ "$(piece 1 nstr "$SAVE")" -ne 0 ] || drv_fail "the first piece is loose after the join"
[ "$(piece 1 nstr "$SAVE")" -eq "$(piece 2 nstr "$SAVE")" ] || drv_fail "the two pieces are not one group"
[ "$(root_attr regCg "$SAVE")" = "1" ] || drv_fail "the saved game counts $(root_attr regCg "$SAVE") connections"
[ "$(( $(piece 2 posx "$SAVE") - $(piece 1 posx "$SAVE") ))" -eq "$CELL_W" ] || drv_fail "the joined pieces are not a cell apart"

# ---- 5. Every piece but the last in one group: resumed and saved, it tells
# where the last piece's left neighbour lies.
step "a game one drop from its end"
drv_craft_one_to_go "$SAVE" "$WORK/last.pzl"
cp "$WORK/last.pzl" "$SAVE"
drv_start
drv_menu_ready
drv_resume 1.pzl
drv_mark
drv_quit_save
cp "$SAVE" "$WORK/one_to_go.pzl"

# ---- 6. The last drop wins.
step "the last drop wins"
resume_last_drop
XN=$(piece "$PIECES" posx "$SAVE"); YN=$(piece "$PIECES" posy "$SAVE")
XM=$(piece "$((PIECES - 1))" posx "$SAVE"); YM=$(piece "$((PIECES - 1))" posy "$SAVE")
drv_mark
drv_drag "$XN" "$YN" "$((XM + CELL_W))" "$YM"
drv_wait_trace "Test complete" 30
drv_wait_trace "Level win OK" 60
drv_wait_trace "Saving score..." 60
drv_wait 30 "the saved game's deletion" eval '[ ! -e "$SAVE" ]'
PROGRESS="$PLAYER/Progress.xml"
[ -f "$PROGRESS" ] || drv_fail "no Progress.xml"
grep -q "<element face=\"$PICTURE\"" "$PROGRESS" || drv_fail "Progress.xml has no element for $PICTURE"
drv_quit_save
drv_seen "writing" && drv_fail "a won puzzle was saved"

# ---- 6b. The last drop under the quit question: Esc opens it while the
# piece is held beside its neighbour, and the press it ends joins the piece.
# The win's wave waits under the question; SIGTERM then ends the program as
# the window's close button does.
step "a win under the quit question, then the window closed"
cp "$WORK/one_to_go.pzl" "$SAVE"
resume_last_drop
drv_mark
drv_move "$XN" "$YN"
xdotool mousedown 1
DRV_BUTTON_DOWN=1
drv_sync
for i in 1 2 3 4 5 6 7 8; do
  drv_move "$((XN + (XM + CELL_W - XN) * i / 8))" "$((YN + (YM - YN) * i / 8))"
  drv_sync
done
drv_key Escape
xdotool mouseup 1
DRV_BUTTON_DOWN=0
drv_sync
drv_wait_trace "Test complete" 30
drv_game_time 1
drv_seen "Level win OK" && drv_fail "the win's dialog came under the quit question"
kill -TERM "$DRV_PID"
drv_wait_exit 60
STATUS=$?
[ "$STATUS" -eq 0 ] || drv_fail "exit status $STATUS after SIGTERM"
[ ! -e "$SAVE" ] || drv_fail "the saved game of the won puzzle is still there"
[ "$(grep -c "<element face=\"$PICTURE\"" "$PROGRESS")" -eq 2 ] || drv_fail "Progress.xml does not hold the second win"
drv_seen "writing" && drv_fail "a won puzzle was saved on close"

# ---- 6c. A win that cannot be written: a folder stands where
# "Progress.xml" goes. Standard error tells it, and the saved game the puzzle
# was resumed from stays.
step "a win that cannot be written keeps its saved game"
cp "$WORK/one_to_go.pzl" "$SAVE"
mv "$PROGRESS" "$WORK/Progress.xml"
mkdir "$PROGRESS"
resume_last_drop
drv_mark
drv_drag "$XN" "$YN" "$((XM + CELL_W))" "$YM"
drv_wait_trace "Test complete" 30
drv_wait_trace "Level win OK" 60
drv_wait_trace "Error: the win of this puzzle will not be kept (cannot write $PROGRESS: Is a directory)" 30
[ -f "$SAVE" ] || drv_fail "the saved game went with a win written nowhere"
drv_quit_save
drv_seen "writing" && drv_fail "a won puzzle was saved"
[ -f "$SAVE" ] || drv_fail "the saved game went at the end of a win written nowhere"
[ -z "$(ls -A "$PROGRESS")" ] || drv_fail "something was written into the folder standing for Progress.xml"
rmdir "$PROGRESS"
mv "$WORK/Progress.xml" "$PROGRESS"

# ---- 7. The totals in set.bin: all three wins (the one written nowhere
# raised them too: "set.bin" could be written).
step "the totals"
drv_start
drv_menu_ready
drv_seen "PROFILE::PROFILE end$((3 * PIECES))" || drv_fail "set.bin does not count the $PIECES pieces of each win"
drv_quit_save
echo "OK"
exit 0
