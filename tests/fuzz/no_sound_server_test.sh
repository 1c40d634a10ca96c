#!/usr/bin/env bash
# no_sound_server_test.sh <harness> <seed folder>
# Runs a harness on its seeds as one runs it by hand, without
# SDL_AUDIODRIVER set, with a temporary folder of its own: nothing may be left
# in that folder afterwards (the harness's own folder goes as it ends; a
# sound server's folder must never be made).
set -u
HARNESS="$1"
SEEDS="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/jigsaw-fuzz-sound-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/tmp" "$WORK/run"
cd "$WORK/run"
unset SDL_AUDIODRIVER AUDIODEV
export TMPDIR="$WORK/tmp" XDG_DATA_HOME="$WORK/xdg"

fail() { echo "FAIL: $*"; echo "-- output:"; tail -n 40 "$WORK/out.txt"; exit 1; }
"$HARNESS" "$SEEDS"/* >"$WORK/out.txt" 2>&1 || fail "exit status $?"
for _ in $(seq 50); do
  [ -z "$(ls -A "$WORK/tmp")" ] && { echo "OK"; exit 0; }
  sleep 0.1
done
fail "left behind in the temporary folder: $(ls -A "$WORK/tmp")"
