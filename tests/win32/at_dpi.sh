#!/usr/bin/env bash
# Runs a command with the user's resolution setting at DPI pixels per inch, set as a user sets it:
# the LogPixels value of the build's wine prefix (HKCU\Control Panel\Desktop), which wine reads
# when a program starts, as Windows does once the user has signed in again. The value is removed
# afterwards, whatever the command did. The command learns the resolution from REGLIN_EXPECTED_DPI
# and DPI.
#   at_dpi.sh BUILD_DIR DPI COMMAND [ARGUMENT...]
# Tests that use it hold the lock of the wine desktop: no other window of the prefix starts
# meanwhile.
set -euo pipefail
build=$1 dpi=$2
shift 2
key='HKCU\Control Panel\Desktop'
reg() { "$build/wine-run" reg "$@" </dev/null >/dev/null 2>&1; }
trap 'reg delete "$key" /v LogPixels /f || true' EXIT
reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f
status=0
REGLIN_EXPECTED_DPI=$dpi DPI=$dpi "$@" || status=$?
exit $status
