#!/usr/bin/env bash
# Builds the game and its default data, then starts it in the game folder.
source "$(dirname "$0")/scripts/common.sh"

install_missing
build

GAME_DIR="$BUILD_DIR/game"
if [ ! -x "$BUILD_DIR/src/main/jigsaw" ]; then
  echo "The game program is not built yet." >&2
  exit 1
fi
cd "$GAME_DIR"
exec "$BUILD_DIR/src/main/jigsaw"
