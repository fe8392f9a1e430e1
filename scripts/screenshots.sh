#!/usr/bin/env bash
# Renders the README's screenshots (daytime, sunset, the day summary, a stocked store) under Xvfb
# into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
game=./build/release/src/app/store-game
sim=./build/release/tools/store-sim/store-sim
[ -x "$game" ] && [ -x "$sim" ] || { cmake --preset release >/dev/null && cmake --build --preset release --target store-game store-sim; }
# shoot OUT [--stock] ARGS...: one picture on a fresh save, stocked first by the script when asked.
shoot() {
  local out=$1; shift
  local data; data=$(mktemp -d)
  if [ "${1:-}" = --stock ]; then
    shift
    "$sim" --data "$data" --script scripts/stocked-store.txt
  fi
  SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data "$data" --seed 1 --frames 20 "$@" --screenshot "$out"
  rm -rf "$data"
}
shoot docs/store-day.png --call "GameManager.SetClockHours 12" --call "GameManager.JustOpenStore"
shoot docs/store-sunset.png --call "GameManager.SetClockHours 21" --call "GameManager.JustOpenStore"
shoot docs/store-summary.png --call "GameManager.SetClockHours 22"
shoot docs/store-stocked.png --stock --call "GameManager.SetClockHours 12"
