# Sourced by the end-to-end scripts: starts a private Xvfb on a free display
# (Xvfb picks it, so runs side by side never share one) and exports DISPLAY.
# Sets xvfb_pid; the caller kills it. What the program remembers goes into
# the caller's $work folder, never into the user's own settings.
start_xvfb() {
    export XDG_CONFIG_HOME="${work:?}/config"
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    local number
    read -r -t 20 number <"$fifo"
    rm -f "$fifo"
    [ -n "$number" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
    export DISPLAY=:$number
    unset QT_QPA_PLATFORM
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "FAIL: Xvfb does not answer"
    exit 1
}

# Waits up to 15 s for a visible window titled KANTILO whose width passes the
# test (e.g. "-eq 600": the setup dialog; "-ge 900": the main window) and
# prints its id.
wait_kantilo_window() {
    local test=$1
    for _ in $(seq 150); do
        for id in $(xdotool search --onlyvisible --name '^KANTILO$' 2>/dev/null); do
            local width
            width=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
            if [ -n "$width" ] && eval "[ $width $test ]"; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}
