#!/usr/bin/env bash
# The program's icon at the sizes Windows asks for (the title bar, the taskbar, Explorer's views,
# the Start menu at a large scale), read as Explorer reads them: from the .ico that the installer
# gives the shortcut and "Apps & features", and from Reglin.exe's own first icon, which must hold
# the same images in the same order: 16, 24, 48 and 256 pixels in full colour, and the window's
# 32 x 32 picture in 16 colours, the only image of its size.
#   icon.sh BUILD_DIR PROGRAM ICO
set -euo pipefail
build=$1 program=$2 ico=$3
# Through wine_on_xvfb.sh: the probe, like any program that loads user32, may start wine's
# desktop, which must belong to a display of its own.
icons() {
  "$(dirname "$0")/wine_on_xvfb.sh" "$build" "$build/tests/win32/shell_probe.exe" icons "$1" |
    tr -d '\r' | sed -n 's/^Icon=//p'
}
from_ico=$(icons "$ico")
from_program=$(icons "$program")
expected="16x16 32
24x24 32
32x32 4
48x48 32
256x256 32"
status=0
if [ "$(cut -d' ' -f1,2 <<<"$from_ico")" != "$expected" ]; then
  echo "FAIL: the .ico's images (size, bits per pixel) differ:" >&2
  diff <(echo "$expected") <(cut -d' ' -f1,2 <<<"$from_ico") >&2 || true
  status=1
fi
if [ "$from_program" != "$from_ico" ]; then
  echo "FAIL: Reglin.exe's icon is not the .ico's:" >&2
  diff <(echo "$from_ico") <(echo "$from_program") >&2 || true
  status=1
fi
[ $status = 0 ] && echo "$from_program"
exit $status
