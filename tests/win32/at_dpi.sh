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

# Wine 10 (Debian 13) reads the setting once a session, when its first program lists the displays,
# and keeps it with each display in a registry key that lasts as long as the session (wine's
# server); later programs read it from there. A new session is what a Windows user gets by signing
# in again, but ending wine's server would also end the tests running beside this one: the kept
# value of each display is set instead. Wine 8 (Debian 12) keeps none, and reads LogPixels anew.
displays='HKLM\System\CurrentControlSet\Hardware Profiles\Current'
displays+='\System\CurrentControlSet\Control\Video'
set_kept_dpi() {
  local kept display
  # No display is kept before the session's first program.
  kept=$("$build/wine-run" reg query "$displays" /s /v Dpi </dev/null 2>/dev/null) || return 0
  while IFS= read -r display; do
    display=${display%$'\r'}
    if [[ $display == HKEY_* ]]; then reg add "$display" /v Dpi /t REG_DWORD /d "$1" /f; fi
  done <<<"$kept"
}
# The system's own resolution, which holds again once the user's setting is removed.
fonts='HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'
# shellcheck disable=SC2317 # called from the EXIT trap
system_dpi() {
  local value
  value=$("$build/wine-run" reg query "$fonts" /v LogPixels </dev/null 2>/dev/null | tr -d '\r' |
    awk '$1 == "LogPixels" { print $3 }')
  echo $((${value:-96}))
}

trap 'reg delete "$key" /v LogPixels /f || true; set_kept_dpi "$(system_dpi)" || true' EXIT
reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f
set_kept_dpi "$dpi"
status=0
REGLIN_EXPECTED_DPI=$dpi DPI=$dpi "$@" || status=$?
exit $status
