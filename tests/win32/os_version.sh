#!/usr/bin/env bash
# The supported versions of the program's manifest, as Windows answers GetVersionExW: a program
# that lists Windows 10 and 11 is told 10.0 on them, one that lists Windows 8.1 is told 6.3 there,
# and one with no list is told 6.2 on both, as a program written before Windows 8.1. The probe
# carries the program's manifest, the bare probe none. wine plays each Windows version for one
# program through its AppDefaults key (the prefix itself stays Windows 7); the keys are removed
# afterwards, whatever happened.
#   os_version.sh BUILD_DIR PROBE.exe BARE_PROBE.exe
set -euo pipefail
build=$1 probe=$2 bare=$3
reg() { "$build/wine-run" reg "$@" </dev/null >/dev/null 2>&1; }
key() { echo "HKCU\\Software\\Wine\\AppDefaults\\$(basename "$1")"; }
trap 'reg delete "$(key "$probe")" /f || true; reg delete "$(key "$bare")" /f || true' EXIT
status=0
# wine's name for the system, what the probe with the manifest is told, what the bare one is.
while read -r system listed unlisted; do
  for program in "$probe" "$bare"; do
    reg add "$(key "$program")" /v Version /d "$system" /f
  done
  # Through wine_on_xvfb.sh: the manifest's common controls load user32, which may start wine's
  # desktop, and that must belong to a display of its own.
  with=$("$(dirname "$0")/wine_on_xvfb.sh" "$build" "$probe" | tr -d '\r')
  without=$("$(dirname "$0")/wine_on_xvfb.sh" "$build" "$bare" | tr -d '\r')
  echo "$system: $with with the manifest, $without without"
  if [ "$with" != "$listed" ] || [ "$without" != "$unlisted" ]; then
    echo "FAIL: on $system expected $listed with the manifest and $unlisted without" >&2
    status=1
  fi
done <<'TABLE'
win10 10.0 6.2
win81 6.3 6.2
TABLE
exit $status
