#!/usr/bin/env bash
# Runs a Windows test program under wine as the unprivileged user "nobody":
#   as_nobody.sh SOURCE_DIR PROGRAM GTEST_FILTER
# wine run as root writes a read-only file anyway, as root may on Linux, so the read-only case
# only shows under another user. That user needs a wine prefix of its own, made in a fresh
# folder under $TMPDIR (or /tmp) with a copy of the program and of the script that sets the prefix
# up, since the clone may lie where it cannot enter (a clone under /root). A run whose cases all
# skip fails: that is the point of running here. Skips (77) when not root, without setpriv, or
# when nobody cannot reach that folder either.
set -euo pipefail
source_dir=$1
program=$2
filter=$3
if [ "$(id -u)" != 0 ] || ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
  echo "SKIP: needs root, setpriv and the user nobody (the normal run covers other users)" >&2
  exit 77
fi
home=$(mktemp -d "${TMPDIR:-/tmp}/reglin-nobody.XXXXXX")
cp "$program" "$source_dir/scripts/wine-prefix" "$home/"
# The current folder, too, may be one that nobody cannot enter.
cd "$home"
chown -R nobody "$home"
chmod 755 "$home"
as_nobody() {
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    env HOME="$home" WINEPREFIX="$home/prefix" WINEDEBUG=-all "$@"
}
cleanup() {
  as_nobody "$home/wine-prefix" "$home/prefix" stop 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
if ! as_nobody test -x "$home/wine-prefix"; then
  echo "SKIP: nobody cannot enter $home; set TMPDIR to a folder it can reach" >&2
  exit 77
fi
as_nobody "$home/wine-prefix" "$home/prefix"
output=$(as_nobody /usr/lib/wine/wine64 "$home/$(basename "$program")" \
  --gtest_filter="$filter" 2>&1) || { echo "$output"; exit 1; }
echo "$output"
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
  echo "FAIL: skipped as nobody too" >&2
  exit 1
fi
