#!/usr/bin/env bash
# Reglin.exe under wine on a virtual X server, read by a screen reader's road: the probe, another
# process, asks the accessibility API what the window and its controls are called and in which
# state they are (tests/win32/accessibility_probe.cpp). Then "Quitter" ends the program. Skips
# (77) where a tool is missing.
#   accessibility.sh BUILD_DIR PROBE.exe
set -euo pipefail
build=$(cd "$1" && pwd)
probe=$2
. "$(dirname "$0")/../../scripts/xvfb-lib.sh"
. "$(dirname "$0")/reglin_window.sh"
start_reglin accessibility

status=0
"$build/wine-run" "$probe" | tr -d '\r' || status=$?

click_button Quitter
wait "$program" || true
program=""
exit $status
