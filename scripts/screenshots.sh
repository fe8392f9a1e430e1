#!/usr/bin/env bash
# Renders the README's screenshots under Xvfb into docs/: the start screen (also with the
# cross-promotion's icons from a stand-in server), the banners and a rewarded ad; the store's own
# pictures of the full store (every rack bought, every shelf full): daytime, sunset, the day
# summary, customers shopping, serving at the desk and the store as --benchmark measures it at
# 1280 x 720, and the summary at 1024 x 768 and 800 x 600, the smallest window the game allows;
# then deliveries on their way, carrying a box at a shelf, moving a rack, the market with a filled
# cart and the price panel, the banners at 1024 x 768, and the toolbox's two demos, the scratch
# card mid-scratch and the carousels.
set -euo pipefail
cd "$(dirname "$0")/.."
game=./build/release/src/app/store-game
sim=./build/release/tools/store-sim/store-sim
[ -x "$game" ] && [ -x "$sim" ] || { cmake --preset release >/dev/null && cmake --build --preset release --target store-game store-sim; }
run() {
  local screen=$1; shift
  SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 timeout 120 xvfb-run -a -s "-screen 0 ${screen}x24" "$game" "$@"
}
# shoot OUT WxH [--stock|--save SCRIPT] ARGS...: one picture on a fresh save, the full store
# first when asked, or prepared by another store-sim script.
shoot() {
  local out=$1 screen=$2; shift 2
  local data; data=$(mktemp -d)
  if [ "${1:-}" = --stock ]; then
    shift
    "$sim" --data "$data" --script scripts/stocked-store.txt
  elif [ "${1:-}" = --save ]; then
    "$sim" --data "$data" --script "$2"
    shift 2
  fi
  run "$screen" --data "$data" --seed 1 --frames 20 --size "$screen" "$@" --screenshot "$out"
  rm -rf "$data"
}
shoot docs/store-day.png 1280x720 --stock --call "GameManager.SetClockHours 12" --call "GameManager.JustOpenStore"
shoot docs/store-sunset.png 1280x720 --stock --call "GameManager.SetClockHours 21" --call "GameManager.JustOpenStore"
shoot docs/store-summary.png 1280x720 --stock --call "GameManager.SetClockHours 22"
# The benchmark's own full store (--stock's: one product of each kind) from its eye, on a save of its own.
run 1280x720 --seed 1 --frames 20 --size 1280x720 --benchmark --screenshot docs/store-stocked.png >/dev/null
# Later frames win: 1100 frames (18 s) into an open day, customers are in among the racks.
shoot docs/store-customers.png 1280x720 --stock --call "GameManager.SetClockHours 9" --call "GameManager.JustOpenStore" --frames 1100
shoot docs/store-desk.png 1280x720 --stock --call "GameManager.SetClockHours 10" --call "GameManager.JustOpenStore" --call "PlayerInteract.CustomFocus" --frames 2000
shoot docs/menu.png 1280x720 --scene Menu
# The start screen with the cross-promotion's icons, fetched as the phone starts from a stand-in
# server on a loopback port, stopped by its id afterwards.
port=47613
promo=$(mktemp -d)
python3 scripts/promo-server.py "$promo" "$port" &
server=$!
trap 'kill "$server" 2>/dev/null || true; rm -rf "$promo"' EXIT
python3 - "http://127.0.0.1:$port/config.json" <<'WAIT'
import sys, time, urllib.request
for _ in range(150):
    try:
        urllib.request.urlopen(sys.argv[1], timeout=1)
        break
    except OSError:
        time.sleep(0.2)
WAIT
shoot docs/menu-cross-promo.png 1280x720 --scene first --config-url "http://127.0.0.1:$port/config.json" --frames 60
kill "$server"
# Started as the phone starts, PLAY on the start screen: the two corner banners over the store;
# then the market's rack page and a rewarded ad for the fruit rack, just up.
shoot docs/banners.png 1280x720 --save scripts/ads-save.txt --scene first --input "40 click playButton" --frames 200
shoot docs/banners-1024x768.png 1024x768 --save scripts/ads-save.txt --scene first --input "40 click playButton" --frames 200
shoot docs/rewarded-ad.png 1280x720 --save scripts/ads-save.txt --scene first --input "40 click playButton" \
  --input "55 key Left Alt" --input "60 click shopBtn" --input "200 click OpenFurniturePanel" \
  --input "210 click BuyRackNo1" --frames 300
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
# The market with a cart of five lines: corn flakes three times, spaghetti, cookies twice,
# rice and cola, clicked on the screen as a player would.
market=(--save scripts/market-save.txt --call "GameManager.SetClockHours 10" --call "UIManager.ShowShopPanel"
  --input "5 click productItemTransform/0/addQuantityBtn" --input "6 click productItemTransform/0/addQuantityBtn"
  --input "7 click productItemTransform/0" --input "8 click productItemTransform/1"
  --input "9 click productItemTransform/4/addQuantityBtn" --input "10 click productItemTransform/4"
  --input "11 click productItemTransform/2" --input "12 click productItemTransform/5" --frames 60)
shoot docs/market.png 1280x720 "${market[@]}"
shoot docs/market-1024x768.png 1024x768 "${market[@]}"
# The price panel of the bread shelf: walk up to the first dry rack, aim at it, press P and set
# 2.10 on the slider.
shoot docs/price-panel.png 1280x720 --stock --call "GameManager.SetClockHours 10" --input "20 mouse 150,60" \
  --input "30 keydown W" --input "75 keyup W" --input "85 key P" --input "95 click 839,440" --frames 110
# Moving a rack in the stocked store: walk up to the second dry rack, aim at a shelf, pick the
# rack up (R) and look down at the open floor behind it: it stands there, outlined green.
shoot docs/placing-rack.png 1280x720 --stock --call "GameManager.SetClockHours 10" --call "GameManager.JustOpenStore" \
  --input "10 mouse 238,0" --input "15 keydown W" --input "60 keyup W" --input "70 mouse -338,125" --input "80 key R" \
  --input "90 mouse 0,100" --frames 140
shoot docs/store-summary-1024x768.png 1024x768 --stock --call "GameManager.SetClockHours 22"
shoot docs/store-summary-800x600.png 800x600 --stock --call "GameManager.SetClockHours 22"
# The toolbox's demos. The scratch card mid-scratch, the finger still down: rows of small moves
# over the coin under the left foil, then a short stroke at the right foil's corner (7 of the 12
# check points passed: the stage is not done yet).
drag=()
frame=3
drag+=(--input "$frame down 340,290")
for y in $(seq 290 12 470); do
  for x in $(seq 340 10 540); do
    frame=$((frame + 1))
    drag+=(--input "$frame move $x,$y")
  done
done
for step in $(seq 0 6); do
  frame=$((frame + 1))
  drag+=(--input "$frame move $((925 + step * 9)),$((190 + step * 2))")
done
shoot docs/toolbox-scratch.png 1280x720 --scene ScratchDemo "${drag[@]}" --frames $((frame + 2))
# The carousels: the upper one moved on by its right arrow, the lower one by a swipe to the left.
shoot docs/toolbox-carousel.png 1280x720 --scene CarouselDemo --input "5 click carouselRight" \
  --input "8 down 700,540" --input "10 move 600,540" --input "12 up 560,540" --frames 90
