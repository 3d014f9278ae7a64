#!/usr/bin/env bash
# Reglin.exe under wine on a virtual X server, driven like a user: "Traitement" with a directory
# named Resultats.txt shows the error box captioned "Reglin"; then "Traitement" with Jeu1 writes
# the 101-byte Resultats.txt in the current directory, Escape in the text box closes nothing, and
# "Quitter" ends the program with exit code 0. Where ImageMagick's import is there, a picture of
# the window after the click is left in the build directory (reglin-window.png,
# reglin-window-DPI.png when DPI is set). Clicks go to the stored places scaled to DPI (96 unless
# set; at_dpi.sh sets it together with the user's setting). Skips (77) where a tool is missing.
#   e2e.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
. "$(dirname "$0")/../../scripts/xvfb-lib.sh"
. "$(dirname "$0")/reglin_window.sh"
start_reglin e2e

# First with a directory in the results file's place: the error box's caption is the title the
# program takes from its file name, Reglin.exe.
mkdir Resultats.txt
click_button Traitement
find_box() { box=$(xdotool search --name '^Reglin$' | head -n1) && [ -n "$box" ]; }
if ! wait_for 100 find_box; then
  echo "FAIL: no error box titled \"Reglin\"" >&2
  exit 1
fi
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
box_gone() { ! xdotool search --name '^Reglin$' >/dev/null; }
wait_for 50 box_gone || { echo "FAIL: the error box did not close" >&2; exit 1; }
rmdir Resultats.txt

click_button Traitement
results_ready() { [ -f Resultats.txt ] && [ "$(stat -c %s Resultats.txt)" = 101 ]; }
if ! wait_for 100 results_ready; then
  echo "FAIL: Resultats.txt is not the 101 bytes of Jeu1's listing" >&2
  ls -la >&2
  exit 1
fi
if command -v import >/dev/null; then
  sleep 0.5
  import -window root -crop "$((WIDTH + 40))x$((HEIGHT + 60))+$((X - 20))+$((Y - 40))" \
    "$build/reglin-window${DPI:+-$DPI}.png" || true
fi

# Escape, pressed in the text box as a user does (Tab from "Traitement" reaches it), closes
# nothing.
xdotool key Tab
sleep 0.5
xdotool key Escape
# Where Escape closes the window, wine takes its time to close it: the program is given it.
program_ended() { ! kill -0 "$program" 2>/dev/null; }
if wait_for 50 program_ended || ! find_reglin_window 5; then
  echo "FAIL: Escape in the text box closed the window" >&2
  exit 1
fi

click_button Quitter
status=0
wait "$program" || status=$?
program=""
if [ "$status" != 0 ]; then
  echo "FAIL: Reglin.exe ended with $status" >&2
  exit 1
fi
echo "Reglin.exe wrote the 101-byte Resultats.txt and ended with 0 after Quitter"
