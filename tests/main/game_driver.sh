# game_driver.sh: drives the real program with X events (sourced, not run).
# Used by the journey test and by the screen gallery (tools/screens).
#
#   drv_init <program> <game folder> <work folder>
#       copies the game folder to <work>/game and sets XDG_DATA_HOME to <work>/xdg
#   drv_start           starts the program there, its output in $DRV_LOG
#   drv_mark            remembers where the output is now; drv_wait_trace looks after it
#   drv_wait_trace <text> [seconds]      waits for a line holding <text> after the mark
#   drv_wait <seconds> <what> <command...>  polls a command until it succeeds
#   drv_click <x> <y>   a click at a point of the 1024x768 design area, its press
#                       and release read in different passes
#   drv_quick_click <x> <y>  a press and release that may fall within one pass
#   drv_key <keys...>   keys (xdotool names, e.g. Return) held down through a pass
#   drv_quick_key <keys...>  quick presses and releases
#   drv_type <text>     types a text
#   drv_drag <x1> <y1> <x2> <y2>         drags with the left button
#   drv_sync            waits until the game has taken in everything sent so far
#   drv_game_time <s>   lets at least <s> seconds of the game's own time pass
#   drv_quit_save       holds Ctrl+Q until the program ends; fails unless it exits 0
#   drv_stop            ends the program if it still runs (killed outright
#                       when it has not ended 10 s after being asked)
# Every wait polls against a deadline, so a slow or loaded machine only makes it
# take longer. Failures print the tail of the output, then what the script's own
# drv_fail_details prints when it has one, and exit 1.

DRV_DESIGN_W=1024
DRV_DESIGN_H=768
DRV_PID=""
DRV_WINDOW=""
DRV_MARK=0
DRV_KEYS_DOWN=""
DRV_BUTTON_DOWN=0
DRV_SLOW="${JIGSAW_DRIVER_TIME_SCALE:-1}"

drv_init() {
  DRV_PROGRAM="$1"
  DRV_WORK="$3"
  DRV_GAME="$DRV_WORK/game"
  DRV_LOG="$DRV_WORK/out.txt"
  mkdir -p "$DRV_WORK"
  rm -rf "$DRV_GAME"
  cp -r "$2" "$DRV_GAME"
  export XDG_DATA_HOME="$DRV_WORK/xdg"
  export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
  DRV_USER="$XDG_DATA_HOME/Piecework/Jigsaw Album"
  : >"$DRV_LOG"
}

# A driven script's start: skipped (77) without a display, xdotool or game
# data; otherwise WORK is a new temporary folder (removed at exit unless
# JIGSAW_KEEP_WORK is set) and the driver is set up in it.
#   drv_begin <name> <jigsaw program> <game folder>
drv_begin() {
  if [ -z "${DISPLAY:-}" ]; then echo "no DISPLAY: skipped"; exit 77; fi
  if ! command -v xdotool >/dev/null 2>&1; then echo "no xdotool: skipped"; exit 77; fi
  if [ ! -f "$3/pzls.xml" ]; then echo "no game data in $3: skipped"; exit 77; fi
  WORK="$(mktemp -d "${TMPDIR:-/tmp}/jigsaw-$1-XXXXXX")"
  trap 'drv_stop; [ -n "${JIGSAW_KEEP_WORK:-}" ] || rm -rf "$WORK"' EXIT
  drv_init "$2" "$3" "$WORK"
}

drv_fail() {
  echo "FAIL: $*"
  # A picture of the screen at the failure, when a grabber is named.
  if [ -n "${JIGSAW_DRIVER_GRAB:-}" ]; then
    "$JIGSAW_DRIVER_GRAB" "${TMPDIR:-/tmp}/jigsaw-failure-$$.png" 2>/dev/null &&
      echo "screen at the failure: ${TMPDIR:-/tmp}/jigsaw-failure-$$.png"
  fi
  echo "---- last output ----"
  tail -40 "$DRV_LOG" 2>/dev/null
  # A script may say more of what it saw (its own X server, say).
  if declare -F drv_fail_details >/dev/null; then drv_fail_details; fi
  drv_stop
  exit 1
}

drv_alive() { [ -n "$DRV_PID" ] && kill -0 "$DRV_PID" 2>/dev/null; }

# The program's company and product folders come from config.xml.
drv_user_folder() {
  local company product
  company="$(sed -n 's/.*<company var="\([^"]*\)".*/\1/p' "$DRV_GAME/config.xml")"
  product="$(sed -n 's/.*<product var="\([^"]*\)".*/\1/p' "$DRV_GAME/config.xml")"
  DRV_USER="$XDG_DATA_HOME/$company/$product"
}

# drv_start [launcher words...]: the words, when given, start the program
# (e.g. env --default-signal=INT, as a terminal starts it: a script's
# background job has SIGINT ignored).
drv_start() {
  drv_user_folder
  DRV_WINDOW=""
  echo "==== start" >>"$DRV_LOG"
  drv_mark
  # Line-buffered output, so traces can be waited for as they are written.
  (cd "$DRV_GAME" && exec "$@" stdbuf -oL -eL "$DRV_PROGRAM" >>"$DRV_LOG" 2>&1) &
  DRV_PID=$!
}

drv_mark() { DRV_MARK=$(wc -l <"$DRV_LOG"); }

drv_seen() { tail -n +"$((DRV_MARK + 1))" "$DRV_LOG" | grep -qF -- "$1"; }

drv_wait_trace() {
  local text="$1" limit="${2:-60}" deadline
  deadline=$((SECONDS + limit * DRV_SLOW))
  until drv_seen "$text"; do
    drv_alive || drv_fail "the game ended while waiting for \"$text\""
    [ "$SECONDS" -lt "$deadline" ] || drv_fail "no \"$text\" within $limit s"
    sleep 0.05
  done
}

drv_wait() {
  local limit="$1" what="$2" deadline
  shift 2
  deadline=$((SECONDS + limit * DRV_SLOW))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || drv_fail "$what: not within $limit s"
    sleep 0.05
  done
}

drv_find_window() {
  DRV_WINDOW="$(xdotool search --onlyvisible --pid "$DRV_PID" 2>/dev/null | head -1)"
  [ -n "$DRV_WINDOW" ] || DRV_WINDOW="$(xdotool search --onlyvisible --name "Jigsaw" 2>/dev/null | tail -1)"
  [ -n "$DRV_WINDOW" ]
}

# The window (again after a video-mode change) and where the design area lies
# in it: scaled to fit and centred (letterboxed) when the window is larger.
drv_window() {
  drv_wait 30 "the game window" drv_find_window
  local geometry w h
  geometry="$(xdotool getwindowgeometry "$DRV_WINDOW" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
  read -r w h <<<"$geometry"
  DRV_WIN_W="$w"
  DRV_WIN_H="$h"
  xdotool windowfocus "$DRV_WINDOW" 2>/dev/null
}

# Design point -> window point.
drv_at() {
  awk -v x="$1" -v y="$2" -v w="$DRV_WIN_W" -v h="$DRV_WIN_H" -v dw="$DRV_DESIGN_W" -v dh="$DRV_DESIGN_H" 'BEGIN {
    s = w / dw; if (h / dh < s) s = h / dh
    printf "%d %d\n", (w - dw * s) / 2 + x * s, (h - dh * s) / 2 + y * s }'
}

# The pointer to a design point. It first goes one pixel aside: a pointer that
# is already there (say, left by the last run) makes no motion, and the game
# would not know where it is.
drv_move() {
  local x y
  read -r x y <<<"$(drv_at "$1" "$2")"
  xdotool mousemove --window "$DRV_WINDOW" "$((x + 1))" "$y" mousemove --window "$DRV_WINDOW" "$x" "$y"
}

# Every action ends with a sync: the Insert key, which the game does not use
# but traces ("isSystemKey: 45") as the pass that reads it takes it in. Once
# that line is out, everything sent before is in the game, and what is sent
# next comes in a later pass than what was sent before.
drv_sync() { drv_sync_by drv_send_sync; }

# The sync key as a player's keyboard sends it: to the game's window, given
# the focus. "again": a video-mode change may have replaced the window the
# key went to.
drv_send_sync() {
  [ "${1:-}" = again ] && drv_find_window
  xdotool windowfocus "$DRV_WINDOW" 2>/dev/null
  xdotool key Insert
}

# drv_sync_by <send>: sends the sync key with the function <send>, again
# every 2 s (with the argument "again") until the game has taken it in.
drv_sync_by() {
  local send="$1" mark="$DRV_MARK" deadline resend
  drv_mark
  "$send"
  deadline=$((SECONDS + 30 * DRV_SLOW))
  resend=$((SECONDS + 2))
  until drv_seen "isSystemKey: 45"; do
    drv_alive || drv_fail "the game ended"
    [ "$SECONDS" -lt "$deadline" ] || drv_fail "the game took no input for 30 s"
    if [ "$SECONDS" -ge "$resend" ]; then
      "$send" again
      resend=$((SECONDS + 2))
    fi
    sleep 0.02
  done
  DRV_MARK="$mark"
}

# Lets at least <seconds> of the game's own time pass: the game advances its
# clock by the real time of a pass but by no more than 0.18 s in one pass, so
# this waits both that long and for enough passes.
drv_game_time() {
  local passes whole start=$SECONDS
  passes=$(awk -v s="$1" 'BEGIN { printf "%d\n", s / 0.18 + 1 }')
  whole=$(awk -v s="$1" 'BEGIN { printf "%d\n", s + 0.999 }')
  while [ "$passes" -gt 0 ] || [ $((SECONDS - start)) -le "$whole" ]; do
    drv_sync
    passes=$((passes - 1))
  done
}

# A click as a player's hand makes it: the pointer comes to rest over the
# point (buttons light up under it in a pass before they take a press), the
# press is read in one pass and the release in a later one.
drv_click() {
  drv_move "$1" "$2"
  drv_sync
  xdotool mousedown 1
  DRV_BUTTON_DOWN=1
  drv_sync
  xdotool mouseup 1
  DRV_BUTTON_DOWN=0
  drv_sync
}

# A quick click, as a touchpad's tap: the press and the release may fall
# within one pass.
drv_quick_click() {
  drv_move "$1" "$2"
  drv_sync
  xdotool click 1
  drv_sync
}

drv_right_click() {
  drv_move "$1" "$2"
  drv_sync
  xdotool mousedown 3
  drv_sync
  xdotool mouseup 3
  drv_sync
}

# Keys (xdotool names, e.g. Return, ctrl+q) held down through a pass.
drv_key() {
  local k
  for k in "$@"; do
    xdotool windowfocus "$DRV_WINDOW" 2>/dev/null
    xdotool keydown "$k"
    DRV_KEYS_DOWN="$k"
    drv_sync
    xdotool keyup "$k"
    DRV_KEYS_DOWN=""
    drv_sync
  done
}

# Quick presses and releases: each may fall within one pass.
drv_quick_key() {
  xdotool windowfocus "$DRV_WINDOW" 2>/dev/null
  xdotool key "$@"
  drv_sync
}

drv_type() {
  xdotool windowfocus "$DRV_WINDOW" 2>/dev/null
  xdotool type --delay 50 "$1"
  drv_sync
}

# A drag: the press is read at the start point, the pointer walks to the end
# point, and the release is read there.
drv_drag() {
  local x1="$1" y1="$2" x2="$3" y2="$4" i
  drv_move "$x1" "$y1"
  xdotool mousedown 1
  DRV_BUTTON_DOWN=1
  drv_sync
  for i in 1 2 3 4 5 6 7 8; do
    drv_move "$((x1 + (x2 - x1) * i / 8))" "$((y1 + (y2 - y1) * i / 8))"
    drv_sync
  done
  xdotool mouseup 1
  DRV_BUTTON_DOWN=0
  drv_sync
}

# Ctrl+Q held down until the game ends: whichever pass reads the keys sees
# both down, however long a pass takes.
drv_quit_save() {
  local limit="${1:-60}" deadline next_focus status
  xdotool windowfocus "$DRV_WINDOW" 2>/dev/null
  xdotool keydown ctrl keydown q
  DRV_KEYS_DOWN="ctrl q"
  deadline=$((SECONDS + limit * DRV_SLOW))
  next_focus=$((SECONDS + 2))
  while drv_alive; do
    [ "$SECONDS" -lt "$deadline" ] || drv_fail "the game did not end on Ctrl+Q within $limit s"
    if [ "$SECONDS" -ge "$next_focus" ]; then
      # Focus lost pauses the game: give it back and press the keys again.
      xdotool keyup q keyup ctrl 2>/dev/null
      xdotool windowfocus "$DRV_WINDOW" 2>/dev/null
      xdotool keydown ctrl keydown q 2>/dev/null
      next_focus=$((SECONDS + 2))
    fi
    sleep 0.05
  done
  xdotool keyup q keyup ctrl 2>/dev/null
  DRV_KEYS_DOWN=""
  wait "$DRV_PID"
  status=$?
  DRV_PID=""
  [ "$status" -eq 0 ] || drv_fail "exit status $status after Ctrl+Q"
}

drv_wait_exit() {
  local limit="${1:-60}" status
  drv_wait "$limit" "the game's end" eval '! drv_alive'
  wait "$DRV_PID"
  status=$?
  DRV_PID=""
  return "$status"
}

# ---- The game's own screens and files.

# The main menu, once its first pass has applied the player's settings.
drv_menu_ready() {
  drv_wait_trace "Init Complete" 120
  drv_wait_trace "Settings off ok" 60
  drv_window
}

# Attribute <key> of the n-th Piece element (from 1) of a saved game, as an int.
drv_piece() {
  awk -v n="$1" -v key="$2" '/<Piece / { if (++i == n) {
    match($0, key "=\"[-0-9.e]*\""); v = substr($0, RSTART + length(key) + 2, RLENGTH - length(key) - 3)
    printf "%d\n", v } }' "$3"
}

# Attribute <key> of the root element of a saved game.
drv_save_attr() { sed -n "s/.*<Save.* $1=\"\([^\"]*\)\".*/\1/p" "$2"; }

# Resumes the saved game <name> (e.g. 1.pzl) from the book's saved-games page:
# its tab under the five pack tabs, the game's thumbnail, Play. The page lists
# the games in the order the start found them. Needs the mark of the start.
drv_resume() {
  local name="$1" slot
  slot="$(tail -n +"$((DRV_MARK + 1))" "$DRV_LOG" | grep "detected save" | grep -n "save $name\$" | cut -d: -f1)"
  [ -n "$slot" ] || drv_fail "$name is not listed"
  [ "$slot" -le 2 ] || drv_fail "$name is not in the first row of the page"
  drv_mark
  drv_click 140 546
  drv_click $((270 + (slot - 1) * 138)) 272
  drv_click 512 713
  drv_wait_trace "Loading... " 30
  drv_seen "/$name" || drv_fail "not $name resumed"
  drv_wait_trace "init player panel" 60
}

# Closes a player's help pop-ups for the run. They wait for the first press on
# a piece after the first one was closed; the last one is shown at once and
# ends them. The quick click lands on piece <n> of saved game <file> (the
# topmost loose piece after a resume) and drops it where it lies. The click
# comes in a later pass than the Enter that closed the first pop-up, and the
# last Enter in a later pass than the click.
drv_no_help_popups() {
  local i
  drv_mark
  drv_key Return
  drv_wait_trace "isSystemKey: 13" 30
  drv_quick_click "$(drv_piece "$1" posx "$2")" "$(drv_piece "$1" posy "$2")"
  for i in 1 2; do
    drv_mark
    drv_key Return
    drv_wait_trace "isSystemKey: 13" 30
  done
}

# Saved game <in> with its first two pieces (the first row's first two) made
# one group, side by side at the screen's middle height. Resumed, the board
# lines the group up exactly, so a save tells how wide a cell is.
drv_craft_pair() {
  local pieces
  pieces=$(grep -c "<Piece " "$1")
  awk -v pieces="$pieces" '
    /<Save / { sub(/regF="[0-9]*"/, "regF=\"" (pieces - 1) "\""); sub(/cstr="[0-9]*"/, "cstr=\"1\"") }
    /<Piece / && ++i <= 2 {
      sub(/nstr="[0-9]*"/, "nstr=\"1\"")
      sub(/posx="[^"]*"/, "posx=\"" (i == 1 ? 300 : 550) "\""); sub(/posy="[^"]*"/, "posy=\"384\"")
    }
    { print }' "$1" >"$2"
}

# Saved game <in> with every piece but the last in one group: one drop from
# its end.
drv_craft_one_to_go() {
  local pieces
  pieces=$(grep -c "<Piece " "$1")
  awk -v pieces="$pieces" '
    /<Save / {
      sub(/regCg="[0-9]*"/, "regCg=\"" (pieces - 2) "\""); sub(/regF="[0-9]*"/, "regF=\"2\"")
      sub(/regBr="[0-9]*"/, "regBr=\"2\""); sub(/cstr="[0-9]*"/, "cstr=\"1\"")
    }
    /<Piece / && ++i < pieces { sub(/nstr="[0-9]*"/, "nstr=\"1\"") }
    { print }' "$1" >"$2"
}

drv_stop() {
  [ -n "$DRV_KEYS_DOWN" ] && xdotool keyup q keyup ctrl keyup "${DRV_KEYS_DOWN##* }" 2>/dev/null
  DRV_KEYS_DOWN=""
  [ "$DRV_BUTTON_DOWN" -eq 1 ] && xdotool mouseup 1 2>/dev/null
  DRV_BUTTON_DOWN=0
  if drv_alive; then
    # The window layer turns the signal into a close message, which a game
    # that hangs never reads: killed outright after a while.
    kill "$DRV_PID" 2>/dev/null
    local deadline=$((SECONDS + 10))
    while drv_alive && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
    drv_alive && kill -KILL "$DRV_PID" 2>/dev/null
    wait "$DRV_PID" 2>/dev/null
  fi
  DRV_PID=""
}
