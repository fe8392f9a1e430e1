#!/usr/bin/env bash
# Starts the game under a virtual X server with software OpenGL, renders frames of the store,
# saves a screenshot and checks that it shows the 3D scene and the HUD.
# usage: smoke_test.sh STORE_GAME PNG_CHECK WORKDIR
set -euo pipefail
game="$1"
check="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work/data"
shot="$work/smoke.png"

export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
unset WAYLAND_DISPLAY

timeout 120 xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data "$work/data" --seed 7 --frames 120 --screenshot "$shot" >"$work/game.log" 2>&1 || {
    status=$?
    echo "store-game failed with status $status:"
    cat "$work/game.log"
    exit 1
}
if [[ ! -s "$shot" ]]; then
    echo "no screenshot written:"
    cat "$work/game.log"
    exit 1
fi
timeout 60 "$check" "$shot" --size 1280x720 --widget clock
