#!/usr/bin/env bash
# Renders the README's screenshots under Xvfb into docs/: daytime, sunset, the day summary, a
# stocked store, customers shopping in it, serving at the desk, deliveries on their way,
# carrying a box at a shelf and moving a rack at 1280 x 720, and the summary at 1024 x 768 and
# 800 x 600, the smallest window the game allows.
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
# Three boxes ordered: the next one counts down in the deliveries list, two more wait behind it.
shoot docs/deliveries.png 1280x720 --call "GameManager.SetClockHours 10" --call "UIManager.BuyProduct 12.5 Milk" \
  --call "UIManager.BuyProduct 12.5 Cereal" --call "UIManager.BuyProduct 12.5 Pasta" --frames 200
# A new game's first box, played with the desktop's keys and mouse: turn to the box by the
# entrance, walk up, look down at it, pick it up (E) and open it (F), turn to the dry rack, walk
# up and put three products on the shelf (E): the shelf's outline is green.
shoot docs/carrying.png 1280x720 --call "GameManager.SetClockHours 10" --call "GameManager.JustOpenStore" \
  --input "190 mouse -806,0" --input "195 keydown W" --input "231 keyup W" --input "240 mouse 0,381" \
  --input "250 key E" --input "260 key F" --input "270 mouse 706,-250" --input "280 keydown W" --input "312 keyup W" \
  --input "340 key E" --input "350 key E" --input "360 key E" --frames 420
# Moving a rack in the stocked store: walk up to the second dry rack, aim at a shelf, pick the
# rack up (R) and look down at the open floor behind it: it stands there, outlined green.
shoot docs/placing-rack.png 1280x720 --stock --call "GameManager.SetClockHours 10" --call "GameManager.JustOpenStore" \
  --input "10 mouse 238,0" --input "15 keydown W" --input "60 keyup W" --input "70 mouse -338,125" --input "80 key R" \
  --input "90 mouse 0,100" --frames 140
shoot docs/store-summary-1024x768.png 1024x768 --call "GameManager.SetClockHours 22"
shoot docs/store-summary-800x600.png 800x600 --call "GameManager.SetClockHours 22"
