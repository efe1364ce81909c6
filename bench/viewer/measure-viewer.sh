#!/usr/bin/env bash
# Measures the report viewer in a real X window on an Xvfb display of its
# own: for each document given, starts lumeq on it and reads its CPU time
# (utime + stime from /proc/<pid>/stat) once its first window shows and it
# has gone quiet, after one zoom step (Ctrl+=), after a resize, after
# select all (Ctrl+A) and after an export to PDF (Ctrl+E, a new file in its
# own folder), then closes it with Ctrl+Q and takes its peak memory
# (VmHWM). A refused document shows its message instead of the report: that
# is measured as the open, and Enter closes it. Prints one line per
# document, in seconds and MB; a step still busy after LIMIT seconds
# (default 60) shows as ">LIMIT" and ends the run. Needs Xvfb and xdotool
# (scripts/setup.sh installs them).
#
#   bench/viewer/measure-viewer.sh [-r runs] [--hostile] [<document.lmq>...]
#
# With -r, each document is measured that many times and the medians
# printed. With --hostile, every document fuzz/make-large-reports.sh writes
# is measured too, after those given. VIEWER names another lumeq than
# build/bin/lumeq.
set -euo pipefail
runs=1
hostile=false
while [[ ${1:-} == -r || ${1:-} == --hostile ]]; do
    if [[ $1 == -r ]]; then
        runs=$2
        shift 2
    else
        hostile=true
        shift
    fi
done
documents=()
for document in "$@"; do documents+=("$(realpath "$document")"); done
viewer=${VIEWER:+$(realpath "$VIEWER")}
cd "$(dirname "$0")/../.."
viewer=${viewer:-build/bin/lumeq}
. scripts/lib/xvfb.sh

limit=${LIMIT:-60}
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: run scripts/setup.sh (as root)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
xvfb_pid=""
viewer_pid=""
cleanup() {
    [[ -n $viewer_pid ]] && kill -9 "$viewer_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
if $hostile; then
    sh fuzz/make-large-reports.sh "$work/hostile" >/dev/null
    documents+=("$work"/hostile/*.lmq)
fi
start_xvfb "$work" ""

ticks=$(getconf CLK_TCK)
# CPU seconds of the viewer so far.
cpu() {
    local stat
    stat=$(cat "/proc/$viewer_pid/stat" 2>/dev/null) || { echo -1; return; }
    stat=${stat##*) }
    set -- $stat
    echo "scale=2; (${12} + ${13}) / $ticks" | bc
}
# Waits until the viewer's CPU time stands still for 0.4 s; false after $limit s.
wait_quiet() {
    local last now start=$SECONDS
    last=$(cpu)
    while ((SECONDS - start < limit)); do
        sleep 0.4
        now=$(cpu)
        [[ $now == "$last" ]] && return 0
        last=$now
    done
    return 1
}
# The viewer's first visible window; false after $limit s.
wait_window() {
    local start=$SECONDS
    while ((SECONDS - start < limit)); do
        window=$(xdotool search --onlyvisible --pid "$viewer_pid" 2>/dev/null | head -n 1) || true
        [[ -n $window ]] && return 0
        kill -0 "$viewer_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# The viewer's peak resident memory so far (MB).
peak_memory() { awk '/VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$viewer_pid/status"; }

# Runs step $1 (a command) and sets step_cpu to the CPU seconds the viewer
# spends on it until it goes quiet; false after $limit s.
step() {
    local before
    before=$(cpu)
    "$@"
    wait_quiet || return 1
    step_cpu=$(echo "$(cpu) - $before" | bc)
}

zoom_step() { xdotool key ctrl+equal; }
resize_step() { xdotool windowsize "$window" 700 600; }
# The keys go to the report once a click in it gave it the focus.
select_all_step() {
    xdotool mousemove --window "$window" 450 300 click 1
    xdotool key ctrl+a
}
# Export to PDF through the save dialog: the dialog's name box takes the
# path of a new file, and Enter writes it.
export_step() {
    local start=$SECONDS dialog=""
    xdotool key ctrl+e
    while ((SECONDS - start < limit)) && [[ -z $dialog ]]; do
        sleep 0.1
        dialog=$(xdotool search --onlyvisible --pid "$viewer_pid" 2>/dev/null | grep -vx "$window" | head -n 1) || true
    done
    [[ -n $dialog ]] || return 1
    wait_quiet || return 1
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key ctrl+a
    xdotool type --delay 5 "$work/exported-$RANDOM.pdf"
    xdotool key Return
}

measure() {
    local document=$1 open shown peak close name
    local -A took=([zoom]=- [resize]=- [select]=- [export]=-)
    name=$(basename "$document")
    rm -f "$work"/exported-*.pdf
    HOME=$work XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb "$viewer" "$document" \
        >/dev/null 2>&1 &
    viewer_pid=$!
    if ! wait_window || ! wait_quiet; then
        echo "$name open >$limit"
        kill -9 "$viewer_pid"
        viewer_pid=""
        return 1
    fi
    open=$(cpu)
    # The report's window opens 1000 pixels wide; a message is far narrower.
    if xdotool getwindowgeometry "$window" | grep -q 'Geometry: 1000x'; then
        shown=report
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        local so_far="open $open"
        for what in zoom resize select export; do
            local action=${what}_step
            [[ $what == select ]] && action=select_all_step
            if ! step "$action"; then
                echo "$name $so_far $what >$limit"
                kill -9 "$viewer_pid"
                viewer_pid=""
                return 1
            fi
            took[$what]=$step_cpu
            so_far="$so_far $what $step_cpu"
        done
        if ! ls "$work"/exported-*.pdf >/dev/null 2>&1; then took[export]="${took[export]}(no-pdf)"; fi
        peak=$(peak_memory)
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        xdotool key ctrl+q
    else
        shown=refused
        peak=$(peak_memory)
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        xdotool key Return
    fi
    local start=$(date +%s.%N)
    while kill -0 "$viewer_pid" 2>/dev/null; do
        sleep 0.02
        if (($(echo "$(date +%s.%N) - $start > 10" | bc))); then break; fi
    done
    close=$(echo "scale=2; ($(date +%s.%N) - $start) / 1" | bc)
    kill -9 "$viewer_pid" 2>/dev/null || true
    wait "$viewer_pid" 2>/dev/null || true
    viewer_pid=""
    echo "$name $shown open $open zoom ${took[zoom]} resize ${took[resize]}" \
        "select ${took[select]} export ${took[export]} close $close peak $peak"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for document in "${documents[@]}"; do
    : >"$work/runs"
    for _ in $(seq "$runs"); do
        measure "$document" | tee -a "$work/runs" >&2 || true
    done
    if ((runs > 1)); then
        for field in open zoom resize select export close peak; do
            printf '%s %s ' "$field" "$(awk -v f="$field" '{ for (i = 1; i < NF; ++i) if ($i == f) print $(i + 1) }' "$work/runs" | median)"
        done | sed "s/^/$(basename "$document") median: /"
        echo
    fi
done
