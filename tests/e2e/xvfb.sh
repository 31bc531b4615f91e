# Sourced by the end-to-end scripts: starts a private Xvfb on a free display
# (Xvfb picks it, so runs side by side never share one) and exports DISPLAY.
# Sets xvfb_pid; the caller kills it.
start_xvfb() {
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
