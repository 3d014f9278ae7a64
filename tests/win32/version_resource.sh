#!/usr/bin/env bash
# Reglin.exe's version resource as Explorer's Properties and Task Manager read it:
#   version_resource.sh BUILD_DIR PROGRAM VERSION COPYRIGHT PUBLISHER
set -euo pipefail
build=$1 program=$2 version=$3 copyright=$4 publisher=$5
# The four numbers of the fixed part: 1.0 is 1.0.0.0.
IFS=. read -r -a parts <<<"$version.0.0.0"
expected="FixedFileVersion=${parts[0]}.${parts[1]}.${parts[2]}.${parts[3]}
Translation=\\StringFileInfo\\040C04B0\\
CompanyName=$publisher
FileDescription=Régression linéaire
FileVersion=$version
InternalName=Reglin
LegalCopyright=$copyright
OriginalFilename=Reglin.exe
ProductName=Régression linéaire
ProductVersion=$version"
# Through wine_on_xvfb.sh: the probe, like any program that loads user32, may start wine's
# desktop, which must belong to a display of its own.
actual=$("$(dirname "$0")/wine_on_xvfb.sh" "$build" "$build/tests/win32/shell_probe.exe" version \
  "$program" | tr -d '\r')
if [ "$actual" != "$expected" ]; then
  echo "FAIL: the version resource differs:" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi
echo "$actual"
