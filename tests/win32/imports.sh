#!/usr/bin/env bash
# The program is self-contained: it imports only DLLs that every Windows has, none of the
# compiler's run time (libstdc++, libgcc, winpthread), which wine and Windows lack. COMCTL32 is
# the common controls', whose version 6 (the themed one) the manifest asks for.
#   imports.sh PROGRAM.exe
set -euo pipefail
objdump=x86_64-w64-mingw32-objdump
command -v "$objdump" >/dev/null || { echo "SKIP: $objdump is not installed" >&2; exit 77; }
status=0
while read -r dll; do
  case "${dll,,}" in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | msvcrt.dll) echo "imports $dll" ;;
    *) echo "FAIL: imports $dll, which is not a Windows system DLL" >&2; status=1 ;;
  esac
done < <("$objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p')
exit $status
