#!/usr/bin/env bash
# Measures what a knob drag costs the program in a real X window: starts the
# program on its own Xvfb display, drags the reflux knob with xdotool (MOVES
# pointer moves, one pixel each, about 250 per second) and reads the process's
# CPU time (utime + stime from /proc/<pid>/stat) before and after the drag.
# Prints the CPU milliseconds per handled move. Needs Xvfb, xdotool, bc and
# ImageMagick (import and convert find the knob); scripts/setup.sh installs
# them.
#
#   scripts/measure-drag.sh [program] [moves] [display]
#
# program defaults to build/bin/zelkor, moves to 500; without a display Xvfb
# picks a free one.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xvfb.sh

program=${1:-build/bin/zelkor}
moves=${2:-500}
display=${3:-}
shots=${SHOTS:-/tmp}
mkdir -p "$shots"
for tool in Xvfb xdotool import convert bc; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: run scripts/setup.sh (as root)" >&2
        exit 1
    fi
done
if [[ ! -x $program ]]; then
    echo "$program is missing: build the program first (scripts/build.sh)" >&2
    exit 1
fi

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" "$display"
display=$DISPLAY

# A fresh home, so no settings of the user's own take part.
HOME=$work XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
program_pid=$!
# The splash comes first and goes at the hand-over: only the main window,
# known by its title, is measured. Without a window manager it has no frame:
# its top left is the menu bar's, and the client area lies below the menu bar
# (the window is the design's client height, 613, plus the menu bar).
window=""
HEIGHT=0
for _ in $(seq 100); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        echo "$program ended before its main window showed" >&2
        exit 1
    fi
    window=$(xdotool search --all --onlyvisible --pid "$program_pid" --name '^TolmiraSoftware - ' \
        2>/dev/null | head -n 1) || true
    if [[ -n $window ]]; then
        geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || geometry=""
        if [[ -n $geometry ]]; then
            eval "$geometry"
            ((HEIGHT > 613)) && break
        fi
    fi
    sleep 0.1
done
if ((HEIGHT <= 613)); then
    echo "the main window did not show within 10 s" >&2
    exit 1
fi
sleep 1.5  # the start-up calculation and the first paint
menu_height=$((HEIGHT - 613))
# The panel sits at client (7, 9); the reflux knob (15 x 14, its outline
# #163484) stands on its track at panel y 123, its Left about 347 at start-up.
# The screenshot finds its Left on the track (panel x 348 - 15 .. 488).
panel_x=$((X + 7))
knob_y=$((Y + menu_height + 9 + 123 + 7))
import -window root "$shots/measure-drag-before.png"
found=$(convert "$shots/measure-drag-before.png" -crop "160x1+$((panel_x + 333))+$knob_y" txt:- |
    awk -F'[,:]' '/#163484/ && !seen++ {print $1}')
if [[ -z $found ]]; then
    echo "the reflux knob is not where it should be; see $shots/measure-drag-before.png" >&2
    exit 1
fi
knob_left=$((panel_x + 333 + found))
knob_x=$((knob_left + 7))
echo "window at ($X, $Y), menu bar $menu_height px; grabbing the reflux knob at ($knob_x, $knob_y)"

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$program_pid/stat"; }

# One xdotool run holds the whole drag: over the track and back, one pixel a move.
args=(mousemove "$knob_x" "$knob_y" sleep 0.2 mousedown 1 sleep 0.05)
x=$knob_x
step=1
for ((i = 0; i < moves; i++)); do
    x=$((x + step))
    if ((x >= panel_x + 488)); then step=-1; fi
    if ((x <= panel_x + 348 + 7)); then step=1; fi
    args+=(mousemove "$x" "$knob_y" sleep 0.004)
done
args+=(mouseup 1)

before=$(cpu_ticks)
start=$(date +%s.%N)
xdotool "${args[@]}"
sleep 0.5  # the last moves are handled
after=$(cpu_ticks)
end=$(date +%s.%N)
import -window root "$shots/measure-drag-after.png"

# The idle cost of the same stretch (the window's timers), for reference.
idle_before=$(cpu_ticks)
sleep "$(echo "$end - $start" | bc)"
idle_after=$(cpu_ticks)

awk -v b="$before" -v a="$after" -v ib="$idle_before" -v ia="$idle_after" -v t="$ticks" \
    -v m="$moves" -v s="$start" -v e="$end" 'BEGIN {
        cpu = (a - b) * 1000 / t; idle = (ia - ib) * 1000 / t
        printf "drag: %d moves in %.2f s, %.0f ms CPU, %.3f ms CPU per move\n", m, e - s, cpu, cpu / m
        printf "idle over the same time: %.0f ms CPU\n", idle
    }'
