# Reglin.exe's window on a virtual X server, for the scripts that drive it as a user would.
# Source it from bash after scripts/xvfb-lib.sh.
#   find_reglin_window [S] waits up to S seconds (30 unless given) for the window titled
#                          "Régression linéaire" to be shown, then sets window, X, Y, WIDTH and
#                          HEIGHT (with no window manager, the X window is the client area, where
#                          the stored places count from)
#   click_button NAME      clicks the middle of "Traitement" or "Quitter" at the stored place,
#                          scaled from 96 pixels per inch to DPI (96 when unset)
#   start_reglin NAME      skips (77) where Xvfb or xdotool is missing; else starts Xvfb, makes
#                          and enters a fresh folder under $TMPDIR (reglin-NAME.XXXXXX), starts
#                          $build/win32/Reglin.exe there (its pid in program) and finds its
#                          window. On exit the program is ended, Xvfb stopped and the folder
#                          removed; a script that waits for the program itself sets program="".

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

start_reglin() {
  local tool
  if tool=$(missing_tool Xvfb xdotool); then
    echo "SKIP: $tool is not installed" >&2
    exit 77
  fi
  work=$(mktemp -d "${TMPDIR:-/tmp}/reglin-$1.XXXXXX")
  program=""
  trap _reglin_cleanup EXIT
  xvfb_start 1280x1024x24
  cd "$work"
  "$build/wine-run" "$build/win32/Reglin.exe" &
  program=$!
  find_reglin_window
}

_reglin_cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  xvfb_stop
  rm -rf "$work"
}
