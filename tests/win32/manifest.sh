#!/usr/bin/env bash
# What wine cannot tell from the program's behaviour, read from the manifest embedded in
# Reglin.exe: Per-Monitor V2, then Per-Monitor for Windows 10 1607, which knows only the first
# version of it and, reading dpiAwareness, ignores dpiAware (wine sees per-monitor awareness, not
# which version of it); dpiAware "true/pm" for the systems before 1607, per-monitor to Windows 8.1
# and the first Windows 10 and system-aware to Windows 7 and 8; and Windows 7 and 8 among the
# supported versions (GetVersionExW tells them from no list only on 8.1 and 10, which
# os_version.sh checks).
#   manifest.sh PROGRAM.exe
set -euo pipefail
# The manifest is stored as its text, in lines: joined, it is one match.
manifest=$(tr -d '\r\n' <"$1" | grep -a -o '<assembly .*</assembly>' || true)
if [ -z "$manifest" ]; then
  echo "FAIL: no manifest in $1" >&2
  exit 1
fi
status=0
while IFS='|' read -r what pattern; do
  if grep -q -E "$pattern" <<<"$manifest"; then
    echo "ok: $what"
  else
    echo "FAIL: the manifest lacks $what" >&2
    status=1
  fi
done <<'TABLE'
Per-Monitor V2, then Per-Monitor awareness|<dpiAwareness[^>]*> *PerMonitorV2 *, *PerMonitor *</dpiAwareness>
per-monitor dpiAware for the systems that read only it|<dpiAware[^>]*> *true/pm *</dpiAware>
Windows 7 as supported|<supportedOS Id="\{35138b9a-5d96-4fbd-8e2d-a2440225f93a\}"/>
Windows 8 as supported|<supportedOS Id="\{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38\}"/>
TABLE
exit $status
