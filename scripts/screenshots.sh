#!/usr/bin/env bash
# Renders the README's screenshots (daytime, sunset, the day summary) under Xvfb into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
game=./build/release/src/app/store-game
[ -x "$game" ] || { cmake --preset release >/dev/null && cmake --build --preset release --target store-game; }
shoot() {
  local out=$1; shift
  local data; data=$(mktemp -d)
  SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data "$data" --seed 1 --frames 20 "$@" --screenshot "$out"
  rm -rf "$data"
}
shoot docs/store-day.png --call "GameManager.SetClockHours 12" --call "GameManager.JustOpenStore"
shoot docs/store-sunset.png --call "GameManager.SetClockHours 21" --call "GameManager.JustOpenStore"
shoot docs/store-summary.png --call "GameManager.SetClockHours 22"
