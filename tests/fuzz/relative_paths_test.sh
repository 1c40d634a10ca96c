#!/usr/bin/env bash
# relative_paths_test.sh <harness> <seed folder>
# Runs a fuzz harness from a folder of its own with relative paths only: first
# on each seed file named relative to it, then fuzzing a relative corpus
# folder (a copy of the seeds) for a bounded number of runs, last ended at
# once by a memory limit it cannot keep, with a relative artifact folder. Every
# seed must run, the fuzzing must find new coverage and write it into the
# corpus folder, a finding may only land in the artifact folder, and the
# harness's temporary folder must be gone after every end.
set -u
HARNESS="$1"
SEEDS="$2"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/jigsaw-fuzz-paths-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/run" "$WORK/tmp" "$WORK/run/seeds" "$WORK/run/corpus"
cp "$SEEDS"/* "$WORK/run/seeds/"
cp "$SEEDS"/* "$WORK/run/corpus/"
cd "$WORK/run"
export TMPDIR="$WORK/tmp" XDG_DATA_HOME="$WORK/xdg"

fail() { echo "FAIL: $*"; echo "-- output:"; tail -n 40 "$WORK/out.txt"; exit 1; }
# The harness's own folder is removed as it ends (at once on a normal end).
nothing_left() {
  for _ in $(seq 50); do
    [ -z "$(ls -A "$WORK/tmp")" ] && return 0
    sleep 0.1
  done
  fail "$1: left behind in the temporary folder: $(ls -A "$WORK/tmp")"
}

seeds=(seeds/*)
"$HARNESS" "${seeds[@]}" >"$WORK/out.txt" 2>&1 || fail "seed files: exit status $?"
executed=$(grep -c "^Executed seeds/" "$WORK/out.txt")
[ "$executed" -eq "${#seeds[@]}" ] || fail "seed files: $executed of ${#seeds[@]} run"
nothing_left "seed files"

"$HARNESS" corpus -seed=1 -runs=2000 -max_total_time=60 >"$WORK/out.txt" 2>&1 ||
  fail "corpus: exit status $?"
grep -q "NEW " "$WORK/out.txt" || fail "corpus: no new coverage found"
found=$(ls corpus | wc -l)
[ "$found" -gt "${#seeds[@]}" ] || fail "corpus: nothing new written into the corpus folder"
nothing_left "corpus"

# Ended past the exit handlers, as any finding ends it.
mkdir found
"$HARNESS" corpus -rss_limit_mb=1 -artifact_prefix=found/ -max_total_time=60 >"$WORK/out.txt" 2>&1 &&
  fail "memory limit: the harness did not stop"
grep -q "out-of-memory" "$WORK/out.txt" || fail "memory limit: no out-of-memory report"
nothing_left "memory limit"
for f in found/*; do
  [ -e "$f" ] || continue
  case "$f" in found/oom-*) ;; *) fail "memory limit: unexpected artifact $f" ;; esac
done
[ "$(ls -A)" = "$(printf 'corpus\nfound\nseeds')" ] || fail "wrote into the working folder: $(ls -A)"
echo "OK ($((found - ${#seeds[@]})) new inputs)"
