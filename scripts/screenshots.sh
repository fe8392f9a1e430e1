#!/usr/bin/env bash
# Renders the README's screenshots under Xvfb into docs/, all of the full store (every rack
# bought, every shelf full): daytime, sunset, the day summary, customers shopping and serving at
# the desk at 1280 x 720, the store as --benchmark measures it, and the summary at 1024 x 768
# and 800 x 600, the smallest window the game allows.
set -euo pipefail
cd "$(dirname "$0")/.."
game=./build/release/src/app/store-game
sim=./build/release/tools/store-sim/store-sim
[ -x "$game" ] && [ -x "$sim" ] || { cmake --preset release >/dev/null && cmake --build --preset release --target store-game store-sim; }
run() {
  local screen=$1; shift
  SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s "-screen 0 ${screen}x24" "$game" "$@"
}
# shoot OUT WxH ARGS...: one picture on a fresh save of the full store.
shoot() {
  local out=$1 screen=$2; shift 2
  local data; data=$(mktemp -d)
  "$sim" --data "$data" --script scripts/stocked-store.txt
  run "$screen" --data "$data" --seed 1 --frames 20 --size "$screen" "$@" --screenshot "$out"
  rm -rf "$data"
}
shoot docs/store-day.png 1280x720 --call "GameManager.SetClockHours 12" --call "GameManager.JustOpenStore"
shoot docs/store-sunset.png 1280x720 --call "GameManager.SetClockHours 21" --call "GameManager.JustOpenStore"
shoot docs/store-summary.png 1280x720 --call "GameManager.SetClockHours 22"
# The benchmark's own full store (--stock's: one product of each kind) from its eye, on a save of its own.
run 1280x720 --seed 1 --frames 20 --size 1280x720 --benchmark --screenshot docs/store-stocked.png >/dev/null
# Later frames win: 1100 frames (18 s) into an open day, customers are in among the racks.
shoot docs/store-customers.png 1280x720 --call "GameManager.SetClockHours 9" --call "GameManager.JustOpenStore" --frames 1100
shoot docs/store-desk.png 1280x720 --call "GameManager.SetClockHours 10" --call "GameManager.JustOpenStore" --call "PlayerInteract.CustomFocus" --frames 2000
shoot docs/store-summary-1024x768.png 1024x768 --call "GameManager.SetClockHours 22"
shoot docs/store-summary-800x600.png 800x600 --call "GameManager.SetClockHours 22"
