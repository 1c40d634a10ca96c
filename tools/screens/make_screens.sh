#!/usr/bin/env bash
# make_screens.sh <jigsaw program> <game folder> <out folder> <x_grab> [size...]
# A gallery of the real screens, for people to look at: starts the program in
# a temporary copy of the game folder with its own per-user folder, drives it
# with X events and saves a picture of each screen as
# <out folder>/<size>/NN-name.png. Sizes: 1024x768 (a window) and 1920x1080
# (full screen, the 1024x768 design letterboxed); both when none is named.
# Without DISPLAY it runs its own Xvfb with a 1920x1080 screen.
set -u
PROGRAM="$1"
GAME_DIR="$2"
OUT="$3"
GRAB="$4"
shift 4
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(1024x768 1920x1080)
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../../tests/main/game_driver.sh
source "$HERE/../../tests/main/game_driver.sh"
# shellcheck source=../../scripts/common.sh
source "$HERE/../../scripts/common.sh"

command -v xdotool >/dev/null 2>&1 || { echo "make_screens: xdotool is needed" >&2; exit 1; }
[ -f "$GAME_DIR/pzls.xml" ] || { echo "make_screens: no game data in $GAME_DIR" >&2; exit 1; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/jigsaw-screens-XXXXXX")"
cleanup() {
  drv_stop
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  start_xvfb 130 160 1920x1080x24 || exit 1
fi

SHOT=0
shot() {
  SHOT=$((SHOT + 1))
  local file
  file="$(printf '%s/%02d-%s.png' "$SHOTS" "$SHOT" "$1")"
  drv_sync
  "$GRAB" "$file" "$DRV_WINDOW" || echo "make_screens: $file not written" >&2
  echo "  $(basename "$file")"
}

# The video mode of a fresh player folder, as the game writes it.
write_video_mode() {
  mkdir -p "$DRV_USER"
  printf '\xef\xbb\xbf<?xml version="1.0"?>\n<Config>\n<Main resX="1024" resY="768" support1024="false" FullScreen="%s" Log="false" />\n</Config>\n' \
    "$1" >"$DRV_USER/game.xml"
}

# Main-menu buttons along the bottom panel and the book's tabs.
TROPHIES="204 713"; LEADERS="299 713"; SCORES="395 713"; PLAY="512 713"
SETUP="627 713"; SETTINGS="722 713"
tab() { drv_click 140 $((209 + ($1 - 1) * 52)); }
# Play-panel tools along the bottom of the play area.
T_FLY=172; T_GHOST=257; T_MAGNIFIER=342; T_BORDER=427; T_HINT=512; T_SORT=597
T_OPTIONS=724; T_EXIT=818
tool() { drv_click "$1" 735; }

# A design point well inside a piece on the play cloth: the first point of a
# grid over the play area whose pixel and four neighbours a few pixels away
# are all clearly not the light cream cloth (photo pixels are saturated or
# darker). The grid is mapped to the window as drv_at maps every click.
# Sets PIECE_X and PIECE_Y.
piece_point() {
  local ox oy fx fy points n step=28 left=90 top=90 across=31 down=21
  read -r ox oy <<<"$(drv_at 0 0)"
  read -r fx fy <<<"$(drv_at "$DRV_DESIGN_W" "$DRV_DESIGN_H")"
  points="$(awk -v ox="$ox" -v oy="$oy" -v sx="$((fx - ox))" -v sy="$((fy - oy))" -v dw="$DRV_DESIGN_W" \
              -v dh="$DRV_DESIGN_H" -v step=$step -v left=$left -v top=$top -v across=$across -v down=$down 'BEGIN {
      for (j = 0; j < down; ++j) for (i = 0; i < across; ++i) for (k = 0; k < 5; ++k) {
        x = left + i * step + (k == 1 ? -8 : k == 2 ? 8 : 0)
        y = top + j * step + (k == 3 ? -8 : k == 4 ? 8 : 0)
        printf "%d %d ", ox + x * sx / dw, oy + y * sy / dh
      } }')"
  # shellcheck disable=SC2086
  n="$("$GRAB" --pixels "$DRV_WINDOW" $points | awk '
    { hi = $1; lo = $1
      for (c = 2; c <= 3; ++c) { if ($c > hi) hi = $c; if ($c < lo) lo = $c }
      if (hi - lo <= 60 && hi >= 160) cloth = 1 }
    NR % 5 == 0 { if (!cloth) { print NR / 5 - 1; exit } cloth = 0 }')"
  [ -n "$n" ] || drv_fail "no piece found on the play cloth"
  PIECE_X=$((left + n % across * step))
  PIECE_Y=$((top + n / across * step))
}

# ---- Menu, dialogs, settings, set-up screen and play with every tool.
first_run() {
  echo " first start"
  drv_start
  drv_wait_trace "SetLoadingScreen" 60
  drv_window
  drv_sync
  drv_sync
  SHOT=$((SHOT + 1))
  "$GRAB" "$(printf '%s/%02d-loading.png' "$SHOTS" "$SHOT")" "$DRV_WINDOW"
  drv_menu_ready
  for p in 1 2 3 4 5; do
    tab "$p"
    shot "menu-pack$p"
  done
  tab 1

  drv_click 512 28
  shot "player-dialog"
  drv_click 729 259
  drv_type "Anna"
  shot "player-name-entry"
  drv_key Escape
  drv_click 533 683

  drv_click $TROPHIES
  shot "trophies"
  drv_key Return
  drv_click $LEADERS
  shot "leader-board"
  drv_click 512 683

  drv_click $SETTINGS
  shot "settings"
  drv_click 421 538
  shot "video-modes"
  drv_click 611 333            # 1440x900
  drv_mark
  local ok_mark="$DRV_MARK"
  drv_click 489 662
  drv_wait_trace "System reset complete" 60
  drv_window
  drv_game_time 1
  shot "video-mode-countdown"
  # Unconfirmed, the countdown runs out and the old mode comes back.
  drv_wait 120 "the old video mode back" eval \
    '[ "$(tail -n +"$((ok_mark + 1))" "$DRV_LOG" | grep -c "System reset complete")" -ge 2 ]'
  drv_window
  drv_click 533 662            # the chooser, back at its old mode, closed
  drv_click 601 538
  shot "credits"
  drv_click 512 662
  drv_click 533 662

  drv_mark
  drv_click $SETUP
  drv_wait_trace "PIECE SYSTEM    Init compleate" 60
  drv_game_time 0.5
  shot "setup-screen"
  drv_mark
  drv_key Return
  drv_wait_trace "init player panel" 60
  shot "play-after-cut"
  drv_game_time 3.2
  shot "help-popup-mouse"
  drv_key Return
  drv_game_time 1.5
  # The first press on a piece after that brings the pocket's help.
  piece_point
  drv_click "$PIECE_X" "$PIECE_Y"
  drv_game_time 0.5
  shot "help-popup-pocket"
  drv_key Return
  drv_game_time 0.5

  tool $T_GHOST; drv_game_time 0.5; shot "tool-ghost"; tool $T_GHOST
  tool $T_FLY; drv_game_time 0.5; shot "tool-picture-x2"
  drv_click 800 64; shot "tool-picture-x1"
  drv_click 857 64; shot "tool-picture-x3"
  drv_click 1004 50
  tool $T_MAGNIFIER; drv_move 420 300; drv_game_time 0.3; shot "tool-magnifier"; drv_right_click 420 300
  tool $T_BORDER; drv_game_time 1; shot "tool-border-only"; tool $T_BORDER
  tool $T_HINT; drv_game_time 0.3; shot "tool-hint"
  tool $T_SORT; drv_game_time 2; shot "tool-sort"
  drv_click 30 30; drv_game_time 1; shot "tool-pocket-open"; drv_click 30 30
  drv_game_time 1
  tool $T_OPTIONS; shot "play-options"; drv_key Escape
  drv_key Escape
  shot "quit-question"
  drv_key Escape
  drv_mark
  drv_quit_save
}

# ---- Saved games, the save question, the win, the score board and the
# other-video-mode notice, from the game the first run saved.
second_run() {
  local save="$DRV_USER/$PLAYER/1.pzl" cell pieces min cols cell_h x y
  pieces=$(grep -c "<Piece " "$save")
  min=$(drv_save_attr Min "$save")
  cp "$save" "$WORK/first.pzl"
  # Its first two pieces one group (the board lines them up), a score to save.
  # Piece min + 1 goes into the group too, just below the first: the board
  # puts it a cell lower when it is the first one's lower neighbour, that is
  # when a row holds min pieces; else it stays where it is.
  drv_craft_pair "$WORK/first.pzl" "$save"
  sed -i 's/regSc="[0-9]*"/regSc="150"/; s/regCg="[0-9]*"/regCg="1"/' "$save"
  awk -v n="$((min + 1))" '/<Piece / && ++i == n {
      sub(/nstr="[0-9]*"/, "nstr=\"1\""); sub(/posx="[^"]*"/, "posx=\"300\""); sub(/posy="[^"]*"/, "posy=\"424\"") }
    { print }' "$save" >"$WORK/probe.pzl"
  cp "$WORK/probe.pzl" "$save"

  # A full page of saved games (the first start's game and seven copies; the
  # names list last first, so 1.pzl takes the last slot), then the one game.
  echo " saved games"
  for n in 2 3 4 5 6 7 8; do cp "$save" "$DRV_USER/$PLAYER/$n.pzl"; done
  drv_start
  drv_menu_ready
  drv_click 140 546
  shot "saved-games-full-page"
  drv_mark
  drv_quit_save
  for n in 2 3 4 5 6 7 8; do rm -f "$DRV_USER/$PLAYER/$n.pzl"; done
  drv_start
  drv_menu_ready
  drv_click 140 546
  shot "saved-games"
  drv_resume 1.pzl
  drv_game_time 1.5
  drv_key Escape
  drv_key Return
  drv_game_time 0.3
  shot "save-question"
  drv_mark
  drv_key Return
  drv_wait_trace "Puzzle quit +1" 60
  cell=$(( $(drv_piece 2 posx "$save") - $(drv_piece 1 posx "$save") ))
  x=$(( $(drv_piece "$((min + 1))" posx "$save") - $(drv_piece 1 posx "$save") ))
  y=$(( $(drv_piece "$((min + 1))" posy "$save") - $(drv_piece 1 posy "$save") ))
  if [ "$x" -eq 0 ] && [ "$y" -ne 40 ]; then
    cols=$min cell_h=$y
  else
    # Rows of more than min pieces: the cells taken as square; the board
    # lines a group's rows up exactly from its first piece anyway.
    cols=$((pieces / min)) cell_h=$cell
  fi

  # Every piece but the last one group, laid out on the grid around the
  # screen's centre, where the game shows the whole picture: saved once more to learn where the last piece's left
  # neighbour lies, then resumed and finished.
  drv_craft_one_to_go "$save" "$WORK/last.pzl"
  awk -v pieces="$pieces" -v cols="$cols" -v w="$cell" -v h="$cell_h" '
    BEGIN { x0 = 512 - cols * w / 2 + w / 2; y0 = 384 - pieces / cols * h / 2 + h / 2 }
    /<Piece / && ++i < pieces {
      sub(/posx="[^"]*"/, "posx=\"" int(x0 + (i - 1) % cols * w) "\"")
      sub(/posy="[^"]*"/, "posy=\"" int(y0 + int((i - 1) / cols) * h) "\"")
    }
    { print }' "$WORK/last.pzl" >"$save"
  drv_resume 1.pzl
  drv_key Escape
  drv_key Return
  drv_mark
  drv_key Return
  drv_wait_trace "Puzzle quit +1" 60
  drv_resume 1.pzl
  drv_game_time 1.5
  x=$(drv_piece "$((pieces - 1))" posx "$save")
  y=$(drv_piece "$((pieces - 1))" posy "$save")
  drv_mark
  drv_drag "$(drv_piece "$pieces" posx "$save")" "$(drv_piece "$pieces" posy "$save")" "$((x + cell))" "$y"
  drv_wait_trace "JDIALOGWIN::JDIALOGWIN()   OK" 60
  drv_game_time 1
  shot "win-dialog"
  drv_key Return
  drv_game_time 1
  drv_click $SCORES
  shot "score-board"
  drv_click 512 683
  drv_mark
  drv_quit_save

  echo " other video mode"
  sed 's/regRes="[0-9]*"/regRes="0"/' "$WORK/first.pzl" >"$save"
  drv_start
  drv_menu_ready
  drv_resume 1.pzl
  drv_game_time 0.5
  shot "other-video-mode-notice"
  drv_mark
  drv_quit_save
}

for size in "${SIZES[@]}"; do
  case "$size" in
    1024x768) full=false ;;
    1920x1080) full=true ;;
    *) echo "make_screens: unknown size $size" >&2; exit 1 ;;
  esac
  echo "$size"
  SHOTS="$OUT/$size"
  rm -rf "$SHOTS"
  mkdir -p "$SHOTS"
  SHOT=0
  drv_init "$PROGRAM" "$GAME_DIR" "$WORK/$size"
  drv_user_folder
  write_video_mode "$full"
  first_run
  PLAYER="$(basename "$(dirname "$(find "$DRV_USER" -mindepth 2 -name set.bin | head -1)")")"
  second_run
done
echo "screens in $OUT"
