#!/usr/bin/env bash
# bench/present_rate.sh [-s SECONDS] [-n RUNS] BUILD_DIR...
# Presents a second of the real program, full screen at 1920x1080 on a private
# Xvfb (a first start: a fresh per-user folder, so it comes up full screen at
# the desktop's size, in the main menu), counted by the swap stand-in of
# bench/present_rate/swap_shim.cpp loaded into it. Each build's runs are
# interleaved with the others', one case of each build in turn, so that the
# machine's load falls on all of them alike. Cases:
#   software: the swap does not wait and the driver counts no refreshes (the
#     software driver on a virtual display), the screen at 60 Hz; the menu's
#     real drawing, or cheap drawing (its drawing calls dropped); one game, or
#     three at once;
#   waits at R Hz: the screen at R Hz and a swap that waits for its next
#     refresh, with a driver that counts refreshes (GLX_OML_sync_control),
#     R = 60, 75, 120, 144;
#   does not wait at R Hz: the same display, the swap not waiting.
# Each run lasts SECONDS (default 12); the first 3 are left out. Printed per
# run and game: presents a second on average, and the most in one whole second.
#   bench/present_rate.sh -n 2 /work/old/build build
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

SECONDS_PER_RUN=12
RUNS=1
while [ $# -gt 0 ]; do
  case "$1" in
    -s) SECONDS_PER_RUN="$2"; shift 2 ;;
    -n) RUNS="$2"; shift 2 ;;
    *) break ;;
  esac
done
builds_to_run "$@"

WORK="$(mktemp -d "${TMPDIR:-/tmp}/jigsaw-present-rate-XXXXXX")"
PIDS=()
cleanup() {
  local p
  for p in "${PIDS[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

SHIM="$WORK/swap_shim.so"
g++ -std=c++20 -O2 -shared -fPIC -o "$SHIM" "$ROOT/bench/present_rate/swap_shim.cpp" -ldl

start_xvfb 251 259 1920x1080x24
export SDL_AUDIODRIVER=dummy

# The screen's mode at $1 Hz: 1920x1080 with timings of that rate.
screen_at() {
  local hz="$1" name="1920x1080_at_$1"
  if ! xrandr | grep -q "^ *$name "; then
    xrandr --newmode "$name" $((2080 * 1120 * hz / 1000000)).$(((2080 * 1120 * hz / 1000) % 1000)) \
      1920 1960 2000 2080 1080 1090 1100 1120 >/dev/null
    xrandr --addmode screen "$name" >/dev/null
  fi
  xrandr --output screen --mode "$name" >/dev/null
}

# Average and most in a whole second of the presents in log $1, after the
# first 3 seconds.
rate_of() {
  awk 'NR == 1 { t0 = $1 }
       { s = int(($1 - t0) / 1000000); if (s >= 3) { n[s]++; c++; if (!f) f = $1; l = $1 } }
       END {
         if (c < 2) { print "-"; exit }
         most = 0; last = int((l - t0) / 1000000)
         for (s in n) if (s + 0 < last && n[s] > most) most = n[s]
         printf "%.1f/s (most %d)", (c - 1) * 1e6 / (l - f), most }' "$1"
}

# One run of build $1, $2 games at once, with the shim's settings in the rest.
one_run() {
  local build="$1" games="$2"
  shift 2
  local g dir logs=()
  PIDS=()
  for g in $(seq "$games"); do
    dir="$WORK/run-$RANDOM$RANDOM"
    mkdir -p "$dir/xdg"
    cp -r "$build/game" "$dir/game"
    (cd "$dir/game" && export XDG_DATA_HOME="$dir/xdg" PRESENT_SHIM_LOG="$dir/presents" "$@" \
      LD_PRELOAD="$SHIM" && exec "$build/src/main/jigsaw") >"$dir/out.txt" 2>&1 &
    PIDS+=($!)
    logs+=("$dir/presents")
  done
  sleep "$SECONDS_PER_RUN"
  for g in "${PIDS[@]}"; do kill -TERM "$g" 2>/dev/null || true; done
  for g in "${PIDS[@]}"; do
    for _ in $(seq 100); do kill -0 "$g" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$g" 2>/dev/null || true
    wait "$g" 2>/dev/null || true
  done
  PIDS=()
  local out=""
  for g in "${logs[@]}"; do out="$out  $(rate_of "$g")"; done
  echo "$out"
}

case_line() {
  local what="$1" hz="$2" games="$3"
  shift 3
  screen_at "$hz"
  local b
  for b in "${BUILDS[@]}"; do
    printf '%-44s %-40s %s\n' "$what" "$b" "$(one_run "$b" "$games" "$@")"
  done
}

echo "cores: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$RUNS"); do
  case_line "software, cheap drawing, one game" 60 1 PRESENT_SHIM_HZ=60 PRESENT_SHIM_CHEAP=1
  case_line "software, real drawing, one game" 60 1 PRESENT_SHIM_HZ=60
  case_line "software, cheap drawing, three games" 60 3 PRESENT_SHIM_HZ=60 PRESENT_SHIM_CHEAP=1
  case_line "software, real drawing, three games" 60 3 PRESENT_SHIM_HZ=60
  for hz in 60 75 120 144; do
    case_line "waits at $hz Hz, counted" "$hz" 1 PRESENT_SHIM_HZ="$hz" PRESENT_SHIM_WAITS=1 \
      PRESENT_SHIM_COUNTS=1 PRESENT_SHIM_CHEAP=1
    case_line "does not wait at $hz Hz, counted" "$hz" 1 PRESENT_SHIM_HZ="$hz" \
      PRESENT_SHIM_COUNTS=1 PRESENT_SHIM_CHEAP=1
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
