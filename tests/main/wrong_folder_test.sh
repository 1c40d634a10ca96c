#!/usr/bin/env bash
# wrong_folder_test.sh <jigsaw program>
# Starts the program in an empty folder (not its game folder): it must say so
# on standard error and end with status 1 at once, writing nothing into that
# folder or the per-user folder. Needs no display.
set -u
PROGRAM="$1"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/jigsaw-wrong-folder-XXXXXX")"
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/empty"
cd "$WORK/empty"
XDG_DATA_HOME="$WORK/xdg" SDL_AUDIODRIVER=dummy timeout 60 "$PROGRAM" >"$WORK/out.txt" 2>"$WORK/err.txt"
STATUS=$?
fail() { echo "FAIL: $*"; echo "-- stderr:"; cat "$WORK/err.txt"; exit 1; }
[ "$STATUS" -eq 1 ] || fail "exit status $STATUS"
grep -q "no game data in $WORK/empty" "$WORK/err.txt" || fail "no message naming the folder"
[ -z "$(ls -A "$WORK/empty")" ] || fail "wrote into the folder: $(ls -A "$WORK/empty")"
[ ! -e "$WORK/xdg" ] || fail "made the per-user folder"
echo "OK"
