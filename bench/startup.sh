#!/usr/bin/env bash
# bench/startup.sh [-n RUNS] [-x FOLDER] [BUILD_DIR...]
# Start-up time of the real program: starts it RUNS times (default 5) on a
# private Xvfb of 1920x1080, each time as a first start (a fresh, empty
# per-user folder, so it comes up full screen at the desktop's size), and
# prints the minimum, median and maximum time from exec to the trace
# "Settings off ok" (the main menu is set up) and to "First frame shown" (the
# first frame of the menu is on the screen).
#
# With several build folders (each with src/main/jigsaw and its game/ data
# folder) the runs are interleaved, one start of each build in turn, so that
# the machine's load falls on all of them alike. Without any, the normal
# build is made and measured. A build whose program does not write a trace
# shows "-" for it. Each start ends with SIGTERM once both traces are in (or
# after JIGSAW_STARTUP_TIMEOUT seconds, default 60).
#   bench/startup.sh -n 5 /work/old/build build
# With -x FOLDER each start's per-user folder begins as a copy of FOLDER
# (players and their saved games, say) instead of empty.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

RUNS=5
SEED=""
while [ $# -ge 2 ]; do
  case "$1" in
    -n) RUNS="$2" ;;
    -x) SEED="$(cd "$2" && pwd)" ;;
    *) break ;;
  esac
  shift 2
done
builds_to_run "$@"
TIMEOUT="${JIGSAW_STARTUP_TIMEOUT:-60}"
MARKS=("Settings off ok" "First frame shown")

WORK="$(mktemp -d "${TMPDIR:-/tmp}/jigsaw-startup-XXXXXX")"
GAME_PID=""
cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill -9 "$GAME_PID" 2>/dev/null || true; fi
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

start_xvfb "${JIGSAW_STARTUP_DISPLAYS_FIRST:-264}" "${JIGSAW_STARTUP_DISPLAYS_LAST:-279}" 1920x1080x24
export SDL_AUDIODRIVER=dummy

# Microseconds from the epoch, from bash's own clock.
now_us() {
  local t="${EPOCHREALTIME/[.,]/}"
  echo "$t"
}

# The arrival time of the first line that is exactly trace $2 in log $1.
mark_time() {
  awk -v m="$2" 'substr($0, index($0, " ") + 1) == m { print $1; exit }' "$1"
}

# How many of the traces are in log $1.
has_marks() {
  local n=0 m
  for m in "${MARKS[@]}"; do [ -n "$(mark_time "$1" "$m")" ] && n=$((n + 1)); done
  echo "$n"
}

# One start of build $1, run $2: writes "<mark index> <ms>" lines to $3.
one_start() {
  local build="$1" run="$2" out="$3"
  local dir="$WORK/run-$run-$(basename "$build")-$RANDOM"
  mkdir -p "$dir/xdg"
  if [ -n "$SEED" ]; then cp -r "$SEED/." "$dir/xdg/"; fi
  cp -r "$build/game" "$dir/game"
  local log="$dir/out.txt"
  : >"$log"
  # Each line of the program's output with the time it arrived.
  mkfifo "$dir/output"
  while IFS= read -r line; do printf '%s %s\n' "${EPOCHREALTIME/[.,]/}" "$line"; done \
    <"$dir/output" >"$log" &
  local reader=$! t0
  t0="$(now_us)"
  # Standard output is kept line-buffered for programs that do not do so
  # themselves; stdbuf runs the program in its own place (same process id).
  (cd "$dir/game" && export XDG_DATA_HOME="$dir/xdg" && exec stdbuf -oL "$build/src/main/jigsaw") \
    >"$dir/output" 2>&1 &
  GAME_PID=$!
  # Until both traces are in; a program without the frame's trace gets a
  # few seconds after the menu's.
  local deadline=$((SECONDS + TIMEOUT)) menu=0
  until [ "$(has_marks "$log")" = "${#MARKS[@]}" ]; do
    [ "$SECONDS" -lt "$deadline" ] || break
    if [ "$menu" = 0 ] && grep -qx "[0-9]* ${MARKS[0]}" "$log"; then
      menu=1
      deadline=$((SECONDS + 3))
    fi
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.05
  done
  kill -TERM "$GAME_PID" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  wait "$reader" 2>/dev/null || true
  GAME_PID=""
  local i at
  for i in "${!MARKS[@]}"; do
    at="$(mark_time "$log" "${MARKS[$i]}")"
    if [ -n "$at" ]; then echo "$i $(((at - t0) / 1000))" >>"$out"; fi
  done
}

# min / median / max of the numbers on standard input, or "-".
summary() {
  sort -n | awk '{v[NR] = $1} END {
    if (NR == 0) { print "-"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2)
    printf "min %d  median %d  max %d ms (", v[1], m, v[NR]
    for (i = 1; i <= NR; i++) printf "%s%d", (i > 1 ? " " : ""), v[i]
    print ")" }'
}

echo "cores: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$RUNS"); do
  for b in "${BUILDS[@]}"; do
    one_start "$b" "$run" "$WORK/times-$(echo "$b" | md5sum | cut -c1-8)"
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

for b in "${BUILDS[@]}"; do
  times="$WORK/times-$(echo "$b" | md5sum | cut -c1-8)"
  touch "$times"
  echo "$b ($RUNS starts, full screen 1920x1080, ${SEED:+per-user folder from }${SEED:-first start})"
  for i in "${!MARKS[@]}"; do
    printf '  exec -> "%s": ' "${MARKS[$i]}"
    awk -v i="$i" '$1 == i {print $2}' "$times" | summary
  done
done
