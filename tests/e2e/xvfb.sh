# Sourced by the end-to-end scripts: a private Xvfb and the ways to drive the
# real program in it.
#
# Keys are always sent with plain `xdotool key` to the window that has the
# focus, after focus_window (`xdotool windowfocus --sync`). Keys aimed at a
# named window take a path that can leave a key held down in the X server: it
# then auto-repeats into whatever has the focus next, and a later press of
# that key arrives as a release only.

# Starts Xvfb on a free display (Xvfb picks it, so runs side by side never
# share one) and exports DISPLAY. Sets xvfb_pid; the caller kills it. What the
# program remembers goes into the caller's $work folder, never into the user's
# own settings.
start_xvfb() {
    export XDG_CONFIG_HOME="${work:?}/config"
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    local number
    read -r -t 20 number <"$fifo"
    rm -f "$fifo"
    [ -n "$number" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
    export DISPLAY=:$number
    unset QT_QPA_PLATFORM
    # Recovery files a run leaves (it is killed, not closed) stay in its own
    # work folder, never in the next run's way.
    [ -n "${work:-}" ] && export XDG_DATA_HOME="$work/data"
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

# Waits up to SECONDS (default 15) for a visible window whose name matches
# REGEX and prints its id.
wait_window() {
    local deadline=$((SECONDS + ${2:-15}))
    while [ $SECONDS -lt $deadline ]; do
        local id
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits up to 30 s until window ID is no longer shown.
wait_window_gone() {
    local deadline=$((SECONDS + 30))
    while xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# Gives window ID the keyboard and waits until it has it.
focus_window() {
    xdotool windowfocus --sync "$1"
}

# Accepts the setup dialog of a starting kantilo as it stands (2/4, key C,
# tempo 80) with Return, and waits until the dialog is gone.
accept_setup() {
    local dialog
    dialog=$(wait_kantilo_window "-eq 600") || { echo "the setup dialog did not appear"; return 1; }
    focus_window "$dialog" || return 1
    xdotool key Return
    wait_window_gone "$dialog" || { echo "the setup dialog stayed open"; return 1; }
}

# Gives the main window the keyboard and puts the grid's cursor on the
# soprano row of the first column. Prints the main window's id.
enter_grid() {
    local main
    main=$(wait_kantilo_window "-ge 900") || { echo "no main window"; return 1; }
    focus_window "$main" || return 1
    # The grid fills the page below the form.
    xdotool mousemove --window "$main" 200 500 click 1
    xdotool key ctrl+Home Down Down
    echo "$main"
}

# The X clipboard's text, read with the clipboard probe ($clipboard_probe).
clipboard_text() {
    "$clipboard_probe" get
}

# Waits up to 10 s for the clipboard to hold TEXT (printf escapes allowed).
# Before each look it sends KEYS (e.g. ctrl+c to copy the selection anew), so
# the program's latest copy is what is read. Returns 1 and prints what the
# clipboard held when the time is up.
wait_clipboard() {
    local want got
    want=$(printf "$1")
    shift
    local deadline=$((SECONDS + 10))
    while :; do
        [ $# -gt 0 ] && xdotool key "$@"
        got=$(clipboard_text)
        [ "$got" = "$want" ] && return 0
        [ $SECONDS -lt $deadline ] || { printf '%s' "$got" | od -c; return 1; }
        sleep 0.2
    done
}

# Types KEYS into the grid's current cell, commits the edit with Return and
# waits until the cell holds TEXT (read back by copying it to the
# clipboard). The cursor stays on the cell.
#   type_cell TEXT KEY...
type_cell() {
    local text=$1
    shift
    xdotool key "$@" Return
    wait_clipboard "$text\n" ctrl+c
}
