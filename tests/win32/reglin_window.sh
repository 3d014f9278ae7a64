# Reglin.exe's window on a virtual X server, for the scripts that drive it as a user would.
# Source it from bash after scripts/xvfb-lib.sh.
#   find_reglin_window [S] waits up to S seconds (30 unless given) for the window titled
#                          "Régression linéaire" to be shown, then sets window, X, Y, WIDTH and
#                          HEIGHT (with no window manager, the X window is the client area, where
#                          the stored places count from)
#   click_button NAME      clicks the middle of "Traitement" or "Quitter" at the stored place,
#                          scaled from 96 pixels per inch to DPI (96 when unset)

find_reglin_window() {
  # Only once it is shown: wine names the X window before it maps it, and a click before the map
  # is lost.
  _reglin_window() {
    window=$(xdotool search --onlyvisible --name '^Régression linéaire$' | head -n1) &&
      [ -n "$window" ]
  }
  if ! wait_for "$((${1:-30} * 10))" _reglin_window; then
    echo "FAIL: no window titled \"Régression linéaire\" shown; the named windows:" >&2
    xwininfo -root -tree 2>&1 | grep '"' >&2 || true
    return 1
  fi
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

click_button() { click_control "$1" "$X" "$Y" "${DPI:-96}" 96; }
