#!/usr/bin/env bash
# Runs cases of a Windows test program on a disk that fills up: a small tmpfs, mapped to drive T:
# of a wine prefix kept for the purpose, and named to the program in REGLIN_SMALL_DISK.
#   small_disk.sh SOURCE_DIR BUILD_DIR PROGRAM GTEST_FILTER
# The tmpfs is mounted in a mount namespace of the script's own (root's alone when it may, with a
# user namespace otherwise), so that nothing outside sees it and nothing stays mounted. wine's
# server opens the files for the programs, so it has to run in there too: hence a prefix of its
# own, whose server starts and stops inside. A run whose cases all skip fails: that is the point of
# running here. Skips (77) when no namespace can be made here.
set -euo pipefail
source_dir=$1
build_dir=$2
program=$3
filter=$4

if [ "${REGLIN_SMALL_DISK_NAMESPACE:-}" != 1 ]; then
  for enter in "unshare --mount" "unshare --user --map-root-user --mount"; do
    if $enter true 2>/dev/null; then
      REGLIN_SMALL_DISK_NAMESPACE=1 exec $enter --propagation private "$0" "$@"
    fi
  done
  echo "SKIP: no mount namespace can be made here, neither as root nor in a user namespace" \
    "(unshare)" >&2
  exit 77
fi

prefix=$build_dir/wine-prefix-small-disk
disk=$(mktemp -d "${TMPDIR:-/tmp}/reglin-small-disk.XXXXXX")
cleanup() {
  "$source_dir/scripts/wine-prefix" "$prefix" stop
  umount "$disk" 2>/dev/null || true
  rmdir "$disk"
}
trap cleanup EXIT
# Room for the longest listing and a filler that takes what the test leaves over.
mount -t tmpfs -o size=64k,mode=0755 tmpfs "$disk"
"$source_dir/scripts/wine-prefix" "$prefix"
ln -sfn "$disk" "$prefix/dosdevices/t:"
output=$("$source_dir/scripts/wine-prefix" "$prefix" run env 'REGLIN_SMALL_DISK=T:\' \
  /usr/lib/wine/wine64 "$program" --gtest_filter="$filter" 2>&1) || { echo "$output"; exit 1; }
echo "$output"
if grep -q '^\[  SKIPPED \]' <<<"$output"; then
  echo "FAIL: skipped on the small disk too" >&2
  exit 1
fi
