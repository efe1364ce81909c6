# Sourced by the measuring scripts: starts an Xvfb display of their own.
#
#   start_xvfb <work folder> [display]
#
# Sets xvfb_pid and exports DISPLAY; without a display Xvfb picks a free
# one. The caller stops it (kill "$xvfb_pid") when it is done.
start_xvfb() {
    local work=$1 wanted=${2:-}
    # Xvfb writes its display number once it takes clients.
    Xvfb ${wanted:+"$wanted"} -displayfd 3 -screen 0 1400x900x24 -nolisten tcp \
        3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        if ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "Xvfb did not start${wanted:+ on $wanted (is it taken?)}" >&2
            exit 1
        fi
        sleep 0.05
    done
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
}
