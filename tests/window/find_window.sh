# Sourced by the window test and the window figures: waits for the program's window to appear,
# sets `window` to its id and gives it the keyboard focus. Usage: find_window TRIES PAUSE_S
find_window() {
    local tries="$1" pause="$2"
    window=""
    for _ in $(seq "$tries"); do
        window="$(xdotool search --name '^dishaim$' 2>/dev/null | head -1 || true)"
        [ -n "$window" ] && break
        sleep "$pause"
    done
    [ -n "$window" ] || return 1
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}
