# A virtual X server for the scripts and tests that drive a real window. Source it from bash:
#
#   . "$(dirname "$0")/xvfb-lib.sh"      (or the path to scripts/ from where you are)
#   trap xvfb_stop EXIT                  (or call xvfb_stop from your own EXIT trap)
#   xvfb_start [WIDTHxHEIGHTxDEPTH]      (1280x1024x24 when left out)
#
# xvfb_start starts Xvfb on a display no other server uses, waits until it answers and exports
# DISPLAY; it also unsets WAYLAND_DISPLAY, so that what runs next talks to this server. It
# returns 1, after saying why on stderr, when the server does not come up within 10 seconds.
# XVFB_PID is the server's process id. xvfb_stop ends the server; it does nothing when none runs.
#
# Three helpers come with it:
#   missing_tool TOOL...      prints the first tool that is not on the PATH, returns 1 if none is
#   wait_for TENTHS CMD...    runs CMD every tenth of a second until it succeeds, for at most
#                             TENTHS tenths; returns 1 when it never did
#   click_control NAME X Y [PER OF]
#                             clicks the middle of the window's control NAME ("Traitement",
#                             "Quitter"...) at its stored place (tests/desktop/stored-controls),
#                             counted from the client area's corner X,Y on the screen and scaled
#                             by PER/OF as the program scales its layout (unscaled when left out)
#
# and one array: "${EMULATOR[@]}" PROGRAM ... starts a program of the build, through the emulator
# of a cross build (qemu-user for arm64), which ctest hands over in REGLIN_EMULATOR; empty in a
# native build. The process started is the program itself, so its pid and exit code are its own.

XVFB_PID=""
_xvfb_dir=""
_stored_controls="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/desktop/stored-controls"
read -ra EMULATOR <<<"${REGLIN_EMULATOR:-}"

missing_tool() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool"
      return 0
    fi
  done
  return 1
}

wait_for() {
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

click_control() {
  local name=$1 x=$2 y=$3 per=${4:-1} of=${5:-1} role text place left top width height to_x to_y
  while IFS='|' read -r role text place; do
    [ "$text" = "$name" ] || continue
    read -r left top width height <<<"$place"
    to_x=$((x + (left + width / 2) * per / of)) to_y=$((y + (top + height / 2) * per / of))
    # A move with --sync waits for the pointer to arrive, and where it is there already, it
    # waits for its whole time-out (15 s): then only the click.
    if [ "$(xdotool getmouselocation | cut -d' ' -f1,2)" = "x:$to_x y:$to_y" ]; then
      xdotool click 1
    else
      xdotool mousemove --sync "$to_x" "$to_y" click 1
    fi
    return
  done <"$_stored_controls"
  echo "click_control: no control \"$name\" in $_stored_controls" >&2
  return 1
}

# True once the server takes connections. Xvfb writes its display number only when it listens;
# xdpyinfo, where it is installed, makes sure a client really gets through.
_xvfb_answers() {
  [ -s "$_xvfb_dir/display" ] || return 1
  command -v xdpyinfo >/dev/null || return 0
  xdpyinfo -display ":$(head -n1 "$_xvfb_dir/display")" >/dev/null 2>&1
}

xvfb_start() {
  local screen=${1:-1280x1024x24}
  _xvfb_dir=$(mktemp -d "${TMPDIR:-/tmp}/xvfb.XXXXXX")
  # -displayfd makes the server pick a free display number itself, so that parallel tests never
  # collide; it writes the number to the descriptor once it listens. -noreset: the server would
  # otherwise start afresh each time its last client leaves, and refuse whoever came meanwhile,
  # such as the first client after the check below.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$_xvfb_dir/display" \
    2>"$_xvfb_dir/log" &
  XVFB_PID=$!
  if ! wait_for 100 _xvfb_answers; then
    echo "Xvfb did not start: $(cat "$_xvfb_dir/log")" >&2
    xvfb_stop
    return 1
  fi
  export DISPLAY=":$(head -n1 "$_xvfb_dir/display")"
  unset WAYLAND_DISPLAY
}

xvfb_stop() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
  if [ -n "$_xvfb_dir" ]; then
    rm -rf "$_xvfb_dir"
    _xvfb_dir=""
  fi
}
