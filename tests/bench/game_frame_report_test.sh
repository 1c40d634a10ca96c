#!/usr/bin/env bash
# game_frame_report_test.sh <frame benchmark program>
# Runs the frame benchmark briefly (one case, a few frames) with Google
# Benchmark's report flags: JSON or CSV on standard output, and a report file
# named relative to the folder it was started in, in the other format. Each
# report must parse as its format and hold the case, and none may hold the
# game's traces (they go to the benchmark's own log). Needs a display of at
# least 1024x768; skipped (77) without DISPLAY.
set -u
BENCH="$1"
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }
WORK="$(mktemp -d "${TMPDIR:-/tmp}/game-frame-report-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"
export XDG_DATA_HOME="$WORK/xdg" SDL_AUDIODRIVER=dummy
CASE='BM_MenuFrame/full:0'

fail() { echo "FAIL: $*"; for f in "$WORK"/*.txt; do echo "-- $f:"; head -c 4000 "$f"; done; exit 1; }

# check <format> <file>: the file is one report of that format naming the case.
check() {
  python3 - "$1" "$2" "$CASE" <<'PY' || fail "$2 is no $1 report of $CASE"
import csv, json, sys
fmt, path, case = sys.argv[1:]
text = open(path).read()
if fmt == "json":
    names = [b["name"] for b in json.loads(text)["benchmarks"] if not b.get("error_occurred")]
else:
    # Google Benchmark's CSV: the header line "name,..." and one row a case.
    lines = text.splitlines()
    start = next(i for i, l in enumerate(lines) if l.startswith("name,"))
    rows = list(csv.reader(lines[start:]))
    assert all(len(r) == len(rows[0]) for r in rows), "ragged rows"
    names = [r[0] for r in rows[1:] if not r[rows[0].index("error_occurred")]]
assert any(n.startswith(case + "/") for n in names), names
PY
}

# Lines the game writes while it starts and draws.
no_traces() {
  for t in "Grafix ok" "D3DSAMP_MAXANISOTROPY" "ChangeVideoMode"; do
    ! grep -q "$t" "$1" || fail "the game's trace \"$t\" is in $1"
  done
}

for pair in "json csv" "csv json"; do
  set -- $pair
  out="stdout-$1.txt"
  file="report-$2.txt"
  timeout 300 "$BENCH" --benchmark_filter="^$CASE/" --benchmark_min_time=0.01 \
    --benchmark_format="$1" --benchmark_out="$file" --benchmark_out_format="$2" \
    >"$out" 2>"err-$1.txt" || fail "the benchmark ended with status $?"
  [ -f "$file" ] || fail "no report file $file in the folder the benchmark was started in"
  check "$1" "$out"
  check "$2" "$file"
  no_traces "$out"
  no_traces "$file"
done
echo "OK"
