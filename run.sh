#!/usr/bin/env bash
# Builds the game and its default data, then starts it in the game folder.
set -euo pipefail
source "$(dirname "$0")/scripts/common.sh"

install_missing
build

cd "$BUILD_DIR/game"
exec "$BUILD_DIR/src/main/jigsaw"
