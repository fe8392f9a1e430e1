#!/usr/bin/env bash
# Starts the game under a virtual X server with software OpenGL and checks it as a player would
# meet it: the full store and its HUD on screen, the benchmark's figures, the start screen's PLAY,
# a quiet terminal, the day summary's NEXT DAY taken by a plain mouse click, fullscreen without a
# window manager, the command line's answers and a settings file that cannot be read, and a
# recorded play that replays in the simulator.
# usage: smoke_test.sh STORE_GAME PNG_CHECK STORE_SIM WORKDIR
set -euo pipefail
game="$1"
check="$2"
sim="$3"
work="$4"
rm -rf "$work"
mkdir -p "$work"

export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
unset WAYLAND_DISPLAY

fail() {
    echo "FAIL: $*"
    exit 1
}

# play NAME ARGS...: runs the game on data folder $work/NAME, its terminal output in $work/NAME.out.
play() {
    local name=$1
    shift
    mkdir -p "$work/$name"
    status=0
    timeout 150 xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data "$work/$name" "$@" >"$work/$name.out" 2>&1 ||
        status=$?
}
expect_ok() {
    [[ $status -eq 0 ]] || { cat "$work/$1.out"; fail "$1: store-game exited with $status"; }
}

echo "== the full store, its HUD, a quiet terminal and the log file"
play store --seed 7 --frames 120 --stock --screenshot "$work/store.png"
expect_ok store
[[ -s "$work/store.png" ]] || fail "no screenshot written"
"$check" "$work/store.png" --size 1280x720 --widget clock
if grep -q '\[info\]' "$work/store.out"; then cat "$work/store.out"; fail "information lines on the terminal"; fi
grep -q '^\[info\] Display: ' "$work/store/store-game.log" || fail "store-game.log lacks the information lines"
# --stock bought every rack and the last licence and filled the shelves, on the save.
full=$(printf 'pref int ShelfUnlocked7\npref int LicenceLevel\npref int 1000042Count\n' | "$sim" --data "$work/store" --script -)
[[ "$full" == $'1\n8\n12' ]] || fail "--stock left the save as '$full', not the full store"

echo "== the benchmark times the full store and says what it drew"
play bench --seed 7 --frames 20 --benchmark --screenshot "$work/bench.png"
expect_ok bench
"$check" "$work/bench.png" --size 1280x720 --widget clock
for line in 'store frame [0-9.]* ms' 'empty frame [0-9.]* ms' 'store frame / empty frame = ' \
    'store frame passes, each drawn on its own' 'the full store: every rack stocked'; do
    grep -q "^benchmark: $line" "$work/bench.out" || { cat "$work/bench.out"; fail "the benchmark printed no '$line'"; }
done
shapes=$(sed -n 's/^benchmark: store frame [0-9.]* ms ([0-9]* fps), \([0-9]*\) shapes.*/\1/p' "$work/bench.out")
[[ -n "$shapes" && "$shapes" -gt 600 ]] || fail "the benchmark drew ${shapes:-no} shapes, not the full store"
customers=$(sed -n 's/.*, \([0-9]*\) customers in the last frame/\1/p' "$work/bench.out")
[[ -n "$customers" && "$customers" -gt 3 ]] || fail "${customers:-no} customers in the benchmark's store"

echo "== the start screen's PLAY opens the store"
play menu --seed 7 --scene Menu --frames 40 --input "5 click playButton" --screenshot "$work/menu.png"
expect_ok menu
"$check" "$work/menu.png" --size 1280x720 --widget clock

echo "== the day ends by itself and NEXT DAY takes a mouse click, no key pressed first"
play summary --seed 7 --frames 700 --call "GameManager.SetClockHours 21.99" \
    --input "1 click OnSummaryClickOkay" --screenshot "$work/day2.png"
expect_ok summary
"$check" "$work/day2.png" --size 1280x720 --widget dayCounterText
day=$(printf 'frames 2\ntext dayCounterText\nshown dayEndSummryPanel\n' | "$sim" --data "$work/summary" --script -)
[[ "$day" == $'DAY 2\n0' ]] || fail "after NEXT DAY the game shows '$day', not DAY 2 without the summary"

echo "== F11 without a window manager fills the display; again, the window is back"
play full --seed 7 --size 800x600 --frames 16 --input "5 key F11" --screenshot "$work/full.png"
expect_ok full
"$check" "$work/full.png" --size 1280x720 --widget clock
play windowed --seed 7 --size 800x600 --frames 28 --input "5 key F11" --input "16 key F11" \
    --screenshot "$work/windowed.png"
expect_ok windowed
"$check" "$work/windowed.png" --size 800x600 --widget clock
grep -q '"width": 800' "$work/windowed/settings.json" && fail "--size was written into settings.json"

echo "== the autopilot opens the store and stocks the first box; a key hands the controls back"
play autopilot --seed 1 --frames 900 --autopilot --input "800 key Left Shift" --screenshot "$work/autopilot.png"
expect_ok autopilot
"$check" "$work/autopilot.png" --size 1280x720 --widget clock
grep -q 'The autopilot hands the controls back' "$work/autopilot/store-game.log" || fail "the key did not take over"
stocked=$(printf 'frames 1\npref string 1000002product\npref int PlayingFirst\n' | "$sim" --data "$work/autopilot" --script -)
[[ "$stocked" == $'Cereal\n1' ]] || fail "the autopilot left the first box unstocked: '$stocked'"

echo "== the toolbox's demo scenes draw, Backspace leads back to the start screen and its PLAY to the store"
play carousel --seed 7 --frames 20 --scene CarouselDemo --screenshot "$work/carousel.png"
expect_ok carousel
"$check" "$work/carousel.png" --size 1280x720
play scratch --seed 7 --frames 50 --scene ScratchDemo --input "3 down 300,360" --input "6 move 340,360" \
    --input "9 move 380,380" --input "12 up 380,380" --input "20 key Backspace" --input "30 click playButton" \
    --screenshot "$work/back.png"
expect_ok scratch
"$check" "$work/back.png" --size 1280x720 --widget clock

echo "== a play recorded with the wall clock's frame times replays in the simulator to the same end"
# Walk, look, free the cursor, buy from the market with clicks, then Esc and the pause menu's Quit.
play record --seed 5 --size 1280x720 --record "$work/play.rec" --call "GameManager.SetClockHours 8" \
    --input "10 keydown W" --input "120 keyup W" --input "30 mouse 40,5" --input "150 key Left Alt" \
    --input "160 click shopBtn" --input "180 click productItemTransform/0" --input "190 click BuyFromCart" \
    --input "200 click HideShopPanel" --input "260 key Escape" --input "270 click 640,455"
expect_ok record
grep -q '^f 0\.' "$work/play.rec" || fail "the recording has no wall-clock frame times"
grep -q '^end ' "$work/play.rec" || fail "the recording has no end line"
replayed=$(printf 'pref float PREF_MONEY_COUNT\n' | "$sim" --replay "$work/play.rec" --script -) ||
    fail "the replay failed: $replayed"
[[ "$replayed" == "replay: "*" frames, ended as recorded"$'\n'* ]] || fail "the replay says '$replayed'"
saved=$(printf 'pref float PREF_MONEY_COUNT\n' | "$sim" --data "$work/record" --script -)
[[ "$saved" != "100" && "${replayed#*$'\n'}" == "$saved" ]] ||
    fail "the replay ends with a balance of '${replayed#*$'\n'}', the play saved '$saved'"
# The full store for play: buying every rack and stocking it are steps of the recording too.
play fullrec --seed 5 --frames 60 --stock --record "$work/full.rec"
expect_ok fullrec
replayed=$("$sim" --replay "$work/full.rec") || fail "the --stock play did not replay: $replayed"
status=0
"$sim" --replay "$work/store.png" >"$work/badrec.out" 2>&1 || status=$?
[[ $status -eq 2 && $(wc -l <"$work/badrec.out") -eq 1 ]] || { cat "$work/badrec.out"; fail "a picture replayed with $status"; }

echo "== the command line"
"$game" --help >"$work/help.out" || fail "--help exited with $?"
for option in --data --seed --frames --size --call --screenshot --stock --benchmark --verbose --online --config-url --scene --record --autopilot --help; do
    [[ $(grep -c -- "^  $option " "$work/help.out") -eq 1 ]] || fail "--help has no one line for $option"
done
for bad in "--size 640x480" "--frames 0" "--seed -1" "--bogus" "--scene Nowhere"; do
    status=0
    # shellcheck disable=SC2086
    "$game" $bad >"$work/bad.out" 2>&1 || status=$?
    [[ $status -eq 2 && $(wc -l <"$work/bad.out") -eq 1 ]] || { cat "$work/bad.out"; fail "'$bad' gave $status"; }
done
play call --frames 3 --call "Nope.Method"
[[ $status -ne 0 ]] || fail "a --call that fails left the exit status 0"
grep -q "no live 'Nope'" "$work/call.out" || fail "the failed --call is not on the terminal"
play shot --frames 3 --screenshot "$work/no/such/folder/x.png"
[[ $status -ne 0 ]] || fail "a screenshot that cannot be saved left the exit status 0"

echo "== settings that cannot be read"
mkdir -p "$work/badsettings"
printf '{"masterVolume": 0.5,' >"$work/badsettings/settings.json"
play badsettings --frames 3
expect_ok badsettings
[[ $(cat "$work/badsettings/settings.json.bad") == '{"masterVolume": 0.5,' ]] || fail "the broken settings.json was not kept"
grep -q '"vsync"' "$work/badsettings/settings.json" || fail "no new settings.json"
mkdir -p "$work/dirsettings/settings.json"
play dirsettings --frames 3
expect_ok dirsettings
[[ ! -e "$work/dirsettings/settings.json.tmp" ]] || fail "a settings.json folder left settings.json.tmp"
[[ $(grep -c '^\[error\] settings.json is a folder' "$work/dirsettings.out") -eq 1 ]] ||
    { cat "$work/dirsettings.out"; fail "a settings.json folder is not reported once"; }
echo "smoke test passed"
