#!/usr/bin/env bash
# Renders the README's screenshots under Xvfb into docs/: the start screen, daytime, sunset, the day summary, a
# stocked store and customers shopping in it at 1280 x 720, and the summary at 1024 x 768 and 800 x 600, the smallest window
# the game allows.
set -euo pipefail
cd "$(dirname "$0")/.."
game=./build/release/src/app/store-game
sim=./build/release/tools/store-sim/store-sim
[ -x "$game" ] && [ -x "$sim" ] || { cmake --preset release >/dev/null && cmake --build --preset release --target store-game store-sim; }
# shoot OUT WxH [--stock] ARGS...: one picture on a fresh save, stocked first by the script when asked.
shoot() {
  local out=$1 screen=$2; shift 2
  local data; data=$(mktemp -d)
  if [ "${1:-}" = --stock ]; then
    shift
    "$sim" --data "$data" --script scripts/stocked-store.txt
  fi
  SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s "-screen 0 ${screen}x24" \
    "$game" --data "$data" --seed 1 --frames 20 --size "$screen" "$@" --screenshot "$out"
  rm -rf "$data"
}
shoot docs/store-day.png 1280x720 --call "GameManager.SetClockHours 12" --call "GameManager.JustOpenStore"
shoot docs/store-sunset.png 1280x720 --call "GameManager.SetClockHours 21" --call "GameManager.JustOpenStore"
shoot docs/store-summary.png 1280x720 --call "GameManager.SetClockHours 22"
shoot docs/store-stocked.png 1280x720 --stock --call "GameManager.SetClockHours 12"
# Later frames win: 1100 frames (18 s) into an open day, customers are in among the racks.
shoot docs/store-customers.png 1280x720 --stock --call "GameManager.SetClockHours 9" --call "GameManager.JustOpenStore" --frames 1100
shoot docs/store-desk.png 1280x720 --stock --call "GameManager.SetClockHours 10" --call "GameManager.JustOpenStore" --call "PlayerInteract.CustomFocus" --frames 2000
shoot docs/menu.png 1280x720 --scene Menu
shoot docs/store-summary-1024x768.png 1024x768 --call "GameManager.SetClockHours 22"
shoot docs/store-summary-800x600.png 800x600 --call "GameManager.SetClockHours 22"
