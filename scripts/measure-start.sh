#!/usr/bin/env bash
# Measures the main window's cold start against an empty Qt main window of the
# same size, in a real X window: starts its own Xvfb and runs the start probe
# (build/bench/gui/zelkor_start_probe: the program's start, handing over from
# the splash at once instead of after its 400 ms hold, up to the diagram's
# first paint on the screen) and the yardstick (zelkor_empty_window: an empty
# main window up to its first paint) alternately, RUNS times each, every run
# with a fresh home and settings folder. A run's time goes from just before
# the program is executed (the shell's wall clock) to the wall-clock time the
# program prints once its paint has been flushed; the program also prints its
# CPU time to that point. The hold starts at the splash's show event; what
# the program does from there to the hand-over (painting the splash, which
# showing it does before it returns, and preparing for the main window) lies
# inside its 400 ms: the probe tells that stretch and the main window's start
# leaves it out; the last row counts it, for reference. Prints median
# and quartiles of the times and the ratio of the medians. The probe stamps
# only once the main window is on the screen and the splash has gone. Needs
# Xvfb and a build with the benchmarks on.
#
#   scripts/measure-start.sh [runs] [display]
#
# runs defaults to 30; without a display Xvfb picks a free one. BUILD=folder
# takes the programs from another build folder than build; RAW=file keeps the
# single runs (program, milliseconds, CPU milliseconds).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/xvfb.sh

runs=${1:-30}
display=${2:-}
probe=${BUILD:-build}/bench/gui/zelkor_start_probe
empty=${BUILD:-build}/bench/gui/zelkor_empty_window
for program in "$probe" "$empty"; do
    if [[ ! -x $program ]]; then
        echo "$program is missing: build with -DZELKOR_BUILD_BENCHMARKS=ON" >&2
        exit 1
    fi
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" "$display"
display=$DISPLAY
export QT_QPA_PLATFORM=xcb

# One run: "<start ns> <stamp ns> <CPU us> <hold ns> <hold CPU us>". The start is taken by the shell
# that then becomes the program, so nothing but the exec lies between.
run_once() {
    local home=$work/home
    rm -rf "$home"
    mkdir -p "$home/config" "$home/runtime"
    chmod 700 "$home/runtime"
    (
        export HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/runtime
        printf '%s000 ' "${EPOCHREALTIME//[.,]/}"
        exec "$@" 2>>"$work/stderr"
    ) || {
        echo "$* failed:" >&2
        cat "$work/stderr" >&2
        return 1
    }
}

# A first run of each, not counted, warms the disk cache and gives the size
# of the main window, which the empty window takes.
run_once "$probe" >/dev/null
size=$(awk '/^window /{print $2}' "$work/stderr" | tail -n 1)
if [[ -z $size ]]; then
    echo "the start probe told no window size:" >&2
    cat "$work/stderr" >&2
    exit 1
fi
# The splash (469 x 319) must never pass for the main window, which is at
# least 800 x 600.
if [[ ! $size =~ ^([0-9]+)x([0-9]+)$ ]] || ((BASH_REMATCH[1] < 800 || BASH_REMATCH[2] < 600)); then
    echo "the start probe told the size $size, which is not the main window's" >&2
    exit 1
fi
run_once "$empty" "$size" >/dev/null

: >"$work/runs"
for ((i = 0; i < runs; i++)); do
    line=$(run_once "$probe")
    read -r start stamp cpu hold hold_cpu <<<"$line"
    echo "main $(((stamp - start - hold) / 1000)) $((cpu - hold_cpu))" >>"$work/runs"
    echo "splash $(((stamp - start) / 1000)) $cpu" >>"$work/runs"
    line=$(run_once "$empty" "$size")
    read -r start stamp cpu _ <<<"$line"
    echo "empty $(((stamp - start) / 1000)) $cpu" >>"$work/runs"
done
# Anything else the programs said (a partial paint, a warning).
grep -v -e '^window ' "$work/stderr" >&2 || true
if [[ -n ${RAW:-} ]]; then
    awk '{printf "%s %.3f %.3f\n", $1, $2 / 1000, $3 / 1000}' "$work/runs" >"$RAW"
fi

# Quartile 1, median and quartile 3 (linear between ranks), milliseconds, of
# column `column` (2: time, 3: CPU time) of the runs of `name`.
quartiles() {
    awk -v name="$1" -v column="$2" '$1 == name {print $column}' "$work/runs" | sort -n |
        awk 'function q(p,   h, l) {
                h = (NR - 1) * p + 1; l = int(h)
                return (l >= NR) ? v[NR] : v[l] + (h - l) * (v[l + 1] - v[l]) }
            {v[NR] = $1 / 1000}
            END { printf "%.1f %.1f %.1f\n", q(0.25), q(0.5), q(0.75) }'
}
read -r main_q1 main_median main_q3 < <(quartiles main 2)
read -r empty_q1 empty_median empty_q3 < <(quartiles empty 2)
read -r splash_q1 splash_median splash_q3 < <(quartiles splash 2)
read -r main_cpu_q1 main_cpu main_cpu_q3 < <(quartiles main 3)
read -r empty_cpu_q1 empty_cpu empty_cpu_q3 < <(quartiles empty 3)
read -r splash_cpu_q1 splash_cpu splash_cpu_q3 < <(quartiles splash 3)

echo "$runs runs each on $display, window $size; milliseconds from exec to the first paint on the screen"
row() { printf '%-36s %7s %7s %7s   %7s %7s %7s\n' "$@"; }
row "" q1 median q3 "CPU q1" median q3
row "empty main window" "$empty_q1" "$empty_median" "$empty_q3" \
    "$empty_cpu_q1" "$empty_cpu" "$empty_cpu_q3"
row "main window with its diagram" "$main_q1" "$main_median" "$main_q3" \
    "$main_cpu_q1" "$main_cpu" "$main_cpu_q3"
row "  the same, counting the hold's work" "$splash_q1" "$splash_median" "$splash_q3" \
    "$splash_cpu_q1" "$splash_cpu" "$splash_cpu_q3"
awk -v m="$main_median" -v e="$empty_median" -v mc="$main_cpu" -v ec="$empty_cpu" \
    -v s="$splash_median" 'BEGIN {
        printf "ratio of the medians: %.2f (CPU: %.2f); counting the hold: %.2f\n",
            m / e, mc / ec, s / e }'
