#!/usr/bin/env bash
# bench/game_frame.sh [benchmark options]
# Builds the game and the frame benchmark, then runs it on a private Xvfb of
# 1920x1080 (software OpenGL), e.g.
#   bench/game_frame.sh --benchmark_repetitions=3
# JIGSAW_BENCH_SHOTS=<folder> also writes the last frame of each case there.
source "$(dirname "$0")/../scripts/common.sh"

install_missing
build --target bench_game_frame

XVFB_PID=""
cleanup() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true; }
trap cleanup EXIT

for n in $(seq 130 160); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    break
  fi
done
[ -n "$XVFB_PID" ] || { echo "no free display number" >&2; exit 1; }
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break
  sleep 0.1
done

export SDL_AUDIODRIVER=dummy
echo "cores: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)"
"$BUILD_DIR/bench/bench_game_frame" "$@"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
