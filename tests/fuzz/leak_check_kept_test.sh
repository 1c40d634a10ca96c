#!/usr/bin/env bash
# leak_check_kept_test.sh <harness> <seed folder> <runs>
# Fuzzes a copy of the seeds for a fixed number of runs (fixed random seed)
# and fails when libFuzzer gave up checking each input for leaks: it does so
# when the harness keeps more memory after input than before, run after run.
set -u
HARNESS="$1"
SEEDS="$2"
RUNS="$3"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/jigsaw-fuzz-leaks-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/corpus" "$WORK/tmp"
cp "$SEEDS"/* "$WORK/corpus/"
cd "$WORK"
export TMPDIR="$WORK/tmp" XDG_DATA_HOME="$WORK/xdg"

"$HARNESS" corpus -seed=1 -runs="$RUNS" -max_total_time=240 >"$WORK/out.txt" 2>&1
status=$?
fail() { echo "FAIL: $*"; echo "-- output:"; grep -v "^#[0-9]" "$WORK/out.txt" | tail -n 40; exit 1; }
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "^Done $RUNS runs" "$WORK/out.txt" || fail "the $RUNS runs did not all run"
grep -q "disabled leak detection" "$WORK/out.txt" && fail "libFuzzer stopped checking inputs for leaks"
echo "OK: $RUNS runs, each checked for leaks"
