#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Without a display the game says so
# and plays one day headless instead.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target store-game store-sim
exec ./build/release/src/app/store-game "$@"
