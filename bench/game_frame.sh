#!/usr/bin/env bash
# bench/game_frame.sh [benchmark options]
# Builds the game and the frame benchmark, then runs it on a private Xvfb of
# 1920x1080 (software OpenGL), e.g.
#   bench/game_frame.sh --benchmark_repetitions=3
# JIGSAW_BENCH_SHOTS=<folder> also writes the last frame of each case there.
# Standard output carries the report alone (as --benchmark_format asks); the
# build and the lines on cores and load go to standard error.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

install_missing >&2
build --target bench_game_frame >&2

cleanup() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true; }
trap cleanup EXIT

start_xvfb 130 160 1920x1080x24

export SDL_AUDIODRIVER=dummy
echo "cores: $(nproc); load: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
"$BUILD_DIR/bench/bench_game_frame" "$@"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
