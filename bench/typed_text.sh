#!/usr/bin/env bash
# bench/typed_text.sh [options] PROGRAM...
# Types names into the real game's new-player box with xdotool, as auto-type
# tools, on-screen keyboards and password managers type, and prints for each
# program and case what the game took in against what was typed. Each program
# runs on a private bare X server (1024x768) with a fresh per-user folder, and
# its cases follow one another in that one game: a letter that reached a later
# box shows in that box's name.
#
# A case: the player dialog, a new player, the text typed, Return at once
# after it (typed as a tool types it), then OK in the player dialog once the
# game has taken everything in; the name the game then keeps as the current
# player's is what the box took in.
#
# Options:
#   -g DIR     the game folder (default: build/game of this worktree)
#   -x A-B     the display numbers to take the X server's from (default 240-249)
#   -s MS      every present takes MS ms longer (LD_PRELOAD of
#              bench/typed_text/slow_swap.cpp): passes of about MS ms (default
#              0: the passes as they come)
#   -l LAYOUT  the keyboard layout, as setxkbmap names it (default us)
#   -c CASE    a case; may be given again; without any, the cases below
# Cases:
#   DELAY:TEXT    TEXT typed with xdotool type --delay DELAY
#   DELAY:#N      N letters and digits in a cycle, so that any lost, doubled
#                 or moved one shows
#   DELAY:%N      N letters and digits of the cycle each followed by
#                 Backspace, then ten more (xdotool key --delay DELAY): the
#                 name is those ten only when every key arrived, in order,
#                 however many the box's limit would hide
#   DELAY!:TEXT   the game stopped (SIGSTOP) while TEXT is typed, then let go
#                 (SIGCONT) once Return is sent
# The texts of one run must differ: the game keeps one player of each name.
# Every line printed: program, layout, passes, case, keys typed (Return not
# counted), letters kept, and "all", "first K" (the first K letters, in order:
# the box's limit) or "WRONG" with the name kept.
#   bench/typed_text.sh -x 210-219 -s 150 /tmp/old/jigsaw build/src/main/jigsaw
set -u
HERE="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../scripts/common.sh
source "$HERE/../scripts/common.sh"
# shellcheck source=../tests/main/game_driver.sh
source "$ROOT/tests/main/game_driver.sh"

GAME_DIR="$BUILD_DIR/game"
DISPLAYS="240 249"
SLOW_MS=0
LAYOUT=us
CASES=()
while [ $# -gt 0 ]; do
  case "$1" in
    -g) GAME_DIR="$2"; shift 2 ;;
    -x) DISPLAYS="${2%-*} ${2#*-}"; shift 2 ;;
    -s) SLOW_MS="$2"; shift 2 ;;
    -l) LAYOUT="$2"; shift 2 ;;
    -c) CASES+=("$2"); shift 2 ;;
    -*) echo "typed_text: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: typed_text.sh [-g DIR] [-x A-B] [-s MS] [-l LAYOUT] [-c CASE]... PROGRAM..." >&2; exit 2; }
[ ${#CASES[@]} -gt 0 ] || CASES=("12:abcdefghij" "12:Maximilian" "0:#2000")
command -v xdotool >/dev/null 2>&1 || { echo "typed_text: xdotool is needed" >&2; exit 1; }
[ -f "$GAME_DIR/pzls.xml" ] || { echo "typed_text: no game data in $GAME_DIR" >&2; exit 1; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/jigsaw-typed-text-XXXXXX")"
XVFB_PID=""
cleanup() {
  [ -n "$DRV_PID" ] && kill -CONT "$DRV_PID" 2>/dev/null
  drv_stop
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  [ -n "${JIGSAW_KEEP_WORK:-}" ] || rm -rf "$WORK"
}
trap cleanup EXIT

# Thousands of keys take the game a while to take in, the more so with slow
# passes: every wait of the driver is given that much longer.
DRV_SLOW="${JIGSAW_DRIVER_TIME_SCALE:-30}"
LAUNCH=()
if [ "$SLOW_MS" -gt 0 ]; then
  g++ -std=c++20 -O2 -shared -fPIC -o "$WORK/slow_swap.so" "$HERE/typed_text/slow_swap.cpp" -ldl ||
    exit 1
  LAUNCH=(env "LD_PRELOAD=$WORK/slow_swap.so" "SLOW_SWAP_MS=$SLOW_MS")
  PASSES="${SLOW_MS}ms"
else
  PASSES=quiet
fi

# N letters and digits in a cycle, from the cycle's place <start>.
cycle_text() {
  awk -v n="$1" -v s="$2" 'BEGIN {
    a = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    for (i = 0; i < n; i++) printf "%s", substr(a, (s + i) % length(a) + 1, 1) }'
}

# The current player's name as the game keeps it.
kept_name() { cat "$DRV_USER/LC.pzl" 2>/dev/null; }

run_case() {
  local program="$1" c="$2" delay text stop="" kept verdict expected keys=() i
  delay="${c%%:*}"
  text="${c#*:}"
  if [ "${delay%!}" != "$delay" ]; then
    stop=1
    delay="${delay%!}"
  fi
  case "$text" in
    \#*) text="$(cycle_text "${text#\#}" "$CASE_NO")" ;;
    %*)
      local n="${text#%}" all
      all="$(cycle_text $((n + 10)) "$CASE_NO")"
      for ((i = 0; i < n; i++)); do keys+=("${all:i:1}" BackSpace); done
      for ((i = n; i < n + 10; i++)); do keys+=("${all:i:1}"); done
      text="${all:n}"
      ;;
  esac
  expected="$text"
  CASE_NO=$((CASE_NO + 7))
  drv_click 512 28  # the player dialog
  drv_click 729 259 # a new player
  xdotool windowfocus "$DRV_WINDOW" 2>/dev/null
  [ -n "$stop" ] && kill -STOP "$DRV_PID"
  if [ ${#keys[@]} -gt 0 ]; then
    xdotool key --delay "$delay" "${keys[@]}"
  else
    xdotool type --delay "$delay" -- "$text"
  fi
  xdotool key Return
  if [ -n "$stop" ]; then
    sleep 0.2
    kill -CONT "$DRV_PID"
  fi
  drv_sync
  drv_mark
  drv_click 491 683 # OK
  drv_wait_trace "name lengh" 60
  kept="$(kept_name)"
  if [ "$kept" = "$expected" ]; then
    verdict=all
  elif [ ${#keys[@]} -eq 0 ] && [ -n "$kept" ] && [ "${expected#"$kept"}" != "$expected" ]; then
    verdict="first ${#kept}"
  else
    verdict="WRONG: \"${kept:0:60}\""
  fi
  local typed=${#text}
  [ ${#keys[@]} -eq 0 ] || typed=${#keys[@]}
  printf '%-28s %-3s %-6s %-18s %5d %5d  %s\n' "$program" "$LAYOUT" "$PASSES" "$c" "$typed" "${#kept}" \
    "$verdict"
}

start_xvfb $DISPLAYS 1024x768x24 || exit 1
export SDL_AUDIODRIVER=dummy
setxkbmap "$LAYOUT" || { echo "typed_text: the layout $LAYOUT could not be set" >&2; exit 1; }
printf '%-28s %-3s %-6s %-18s %5s %5s  %s\n' program kbd passes case typed kept result
RUN=0
for program in "$@"; do
  # Each program with a fresh per-user folder of its own.
  RUN=$((RUN + 1))
  drv_init "$(cd "$(dirname "$program")" && pwd)/$(basename "$program")" "$GAME_DIR" "$WORK/run$RUN"
  drv_start "${LAUNCH[@]}"
  drv_menu_ready
  drv_sync
  CASE_NO=0
  for c in "${CASES[@]}"; do run_case "$program" "$c"; done
  drv_stop
done
