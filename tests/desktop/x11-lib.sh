# shellcheck shell=bash
# Reading a window's place from outside the program, for the desktop tests on Xvfb. Source it from
# bash after scripts/xvfb-lib.sh:
#
#   read_rect WINDOW VAR      the window's rectangle on the screen, border included, into VAR as
#                             "x y width height"
#   frame_of WINDOW           the window manager's frame around WINDOW: its ancestor that is a
#                             child of the root window (WINDOW itself where nothing frames it)

read_rect() {
  local info x y w h b
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
  y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
  w=$(awk '/Width:/ { print $2 }' <<<"$info")
  h=$(awk '/Height:/ { print $2 }' <<<"$info")
  b=$(awk '/Border width:/ { print $3 }' <<<"$info")
  printf -v "$2" '%s' "$((x - b)) $((y - b)) $((w + 2 * b)) $((h + 2 * b))"
}

frame_of() {
  local id=$1 parent
  while parent=$(xwininfo -children -id "$id" | awk '/Parent window id:/ { print $4 }') &&
    ! xwininfo -children -id "$parent" | grep -q 'Parent window id: 0x0 '; do
    id=$parent
  done
  echo "$id"
}
