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
#   4. Ctrl+Q ends the first copy;
#   5. with the player's scores in its "set.bin", "LC.pzl" missing, empty,
#      random bytes, "..", or 5000 bytes: the default player keeps its scores
#      through the start, its first save and Ctrl+Q, and a damaged "LC.pzl"
#      is named on standard error;
#   6. a "set.bin" of 5000 random bytes, a damaged "game.xml" and a damaged
#      saved game: each is named on standard error, the first two are kept
#      aside as ".bad", the saved game stays, and Ctrl+Q saves a started puzzle.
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

# ---- 5. "LC.pzl" lost or damaged beside the default player's "set.bin".
USER_DIR="$OTHER/$PRODUCT"
SETTINGS="$USER_DIR/$PLAYER/set.bin"
# The game names its files by the path through the link.
TOLD_DIR="$DRV_USER"
[ "$(stat -c %s "$SETTINGS")" -eq 76 ] || drv_fail "set.bin is not one plain record"
# Trophy levels (bytes 12..18) and the four totals (bytes 52..67), none 0x0A.
printf '\x01\x02\x03\x01\x02\x03\x01' | dd of="$SETTINGS" bs=1 seek=12 conv=notrunc status=none
printf '\x39\x30\x00\x00\x2a\x00\x00\x00\x40\xe2\x01\x00\x61\x1e\x00\x00' |
  dd of="$SETTINGS" bs=1 seek=52 conv=notrunc status=none
scores() { od -An -tx1 -j12 -N7 "$SETTINGS"; od -An -tx1 -j52 -N16 "$SETTINGS"; }
SCORES="$(scores)"
for damage in missing empty random dotdot long; do
  step "LC.pzl $damage"
  case "$damage" in
    missing) rm -f "$USER_DIR/LC.pzl" ;;
    empty) : >"$USER_DIR/LC.pzl" ;;
    random) printf '\x9c\x01\x7f/\xff\x1b\r\n' >"$USER_DIR/LC.pzl" ;;
    dotdot) printf '..' >"$USER_DIR/LC.pzl" ;;
    long) head -c 5000 /dev/zero | tr '\0' 'P' >"$USER_DIR/LC.pzl" ;;
  esac
  rm -f "$USER_DIR/LC.pzl.bad"
  drv_start
  drv_menu_ready
  drv_sync
  if [ "$damage" = missing ]; then
    drv_seen "Warning: $TOLD_DIR/LC.pzl" && drv_fail "a missing LC.pzl was warned of"
  else
    drv_seen "Warning: $TOLD_DIR/LC.pzl " || drv_fail "the damaged LC.pzl ($damage) was not named"
    drv_seen ": the player \"$PLAYER\" is used" || drv_fail "the warning does not name the player used"
  fi
  [ "$(scores)" = "$SCORES" ] || drv_fail "the start with LC.pzl $damage lost the player's scores"
  drv_quit_save
  [ "$(scores)" = "$SCORES" ] || drv_fail "Ctrl+Q with LC.pzl $damage lost the player's scores"
  [ "$(cat "$USER_DIR/LC.pzl")" = "$PLAYER" ] || drv_fail "LC.pzl does not name the player again"
  # One the game could not read at all is kept aside before it is written over.
  if [ "$damage" = long ]; then
    [ "$(stat -c %s "$USER_DIR/LC.pzl.bad" 2>/dev/null)" = 5000 ] || drv_fail "the 5000-byte LC.pzl was not kept aside"
  fi
done

# ---- 6. Per-user files that cannot be read: named, kept aside, and the game
# still saves on Ctrl+Q.
step "damaged set.bin, game.xml and saved game"
head -c 5000 /dev/urandom >"$SETTINGS"
cp "$SETTINGS" "$WORK/set.bin.before"
printf '<Config><Main resX=' >"$USER_DIR/game.xml"
printf '<Save ImgAdr=' >"$USER_DIR/$PLAYER/7.pzl"
rm -f "$USER_DIR/$PLAYER/1.pzl"
drv_start
drv_menu_ready
drv_sync
drv_seen "Warning: $TOLD_DIR/$PLAYER/set.bin is no settings record" || drv_fail "the damaged set.bin was not named"
drv_seen "it is kept as $TOLD_DIR/$PLAYER/set.bin.bad" || drv_fail "the damaged set.bin was not said to be kept aside"
drv_seen "Warning: $TOLD_DIR/game.xml is not well-formed XML" || drv_fail "the damaged game.xml was not named"
drv_seen "Warning: $TOLD_DIR/$PLAYER/7.pzl is not well-formed XML" || drv_fail "the damaged saved game was not named"
cmp -s "$WORK/set.bin.before" "$SETTINGS.bad" || drv_fail "set.bin.bad is not the damaged set.bin"
[ "$(cat "$USER_DIR/game.xml.bad")" = '<Config><Main resX=' ] || drv_fail "game.xml.bad is not the damaged game.xml"
[ -f "$USER_DIR/$PLAYER/7.pzl" ] || drv_fail "the damaged saved game is gone"
[ "$(stat -c %s "$SETTINGS")" -eq 76 ] || drv_fail "no new set.bin was written"
drv_mark
drv_quick_key Return
drv_wait_trace "PUZZLE::StartNow()" 30
drv_wait_trace "init player panel" 60
drv_game_time 3
drv_quit_save
[ -f "$USER_DIR/$PLAYER/1.pzl" ] || drv_fail "Ctrl+Q saved no game"
echo "OK"
exit 0
