#!/usr/bin/env bash
# Builds the game, its tools and tests, then runs every test; then builds the
# tests again under AddressSanitizer + UndefinedBehaviorSanitizer (build-asan)
# and runs them there, with the fuzz harnesses on their seed files; with clang,
# last the tests of the loader thread under ThreadSanitizer (build-tsan).
# Tests that open a real window run against a private Xvfb display.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

install_missing
build

cleanup() { [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true; }
trap cleanup EXIT

if [ -z "${JIGSAW_TEST_DISPLAY:-}" ]; then
  start_xvfb 90 120 1920x1080x24
else
  export DISPLAY="$JIGSAW_TEST_DISPLAY"
fi

export SDL_AUDIODRIVER=dummy
(cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)" --timeout 600)

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
sanitizer_environment
build_sanitized
(cd "$ASAN_BUILD_DIR" && ctest --output-on-failure -j "$(nproc)" --timeout 600)

if command -v clang++-14 >/dev/null 2>&1; then
  echo "== ThreadSanitizer"
  build_thread_sanitized
  (cd "$TSAN_BUILD_DIR" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
else
  echo "== ThreadSanitizer: skipped, no clang++-14"
fi
