#!/usr/bin/env bash
# Runs cases of a test program in a mount namespace of their own, where they may mount what they
# need (a small tmpfs) without the rest of the system seeing it: root's alone when it may, with a
# user namespace otherwise. REGLIN_OWN_MOUNTS=1 tells the cases they are there. A program built for
# another processor runs under REGLIN_EMULATOR (qemu-user) when it is set.
#   own_mounts.sh PROGRAM GTEST_FILTER
# A run whose cases all skip fails: that is the point of running here. Skips (77) when no
# namespace can be made here.
set -euo pipefail
program=$1
filter=$2
for enter in "unshare --mount" "unshare --user --map-root-user --mount"; do
  if $enter true 2>/dev/null; then
    # shellcheck disable=SC2086 # the emulator is a command with its words, or nothing
    output=$(REGLIN_OWN_MOUNTS=1 $enter --propagation private ${REGLIN_EMULATOR:-} "$program" \
      --gtest_filter="$filter" 2>&1) || { echo "$output"; exit 1; }
    echo "$output"
    if grep -q '^\[  SKIPPED \]' <<<"$output"; then
      echo "FAIL: skipped in a mount namespace too" >&2
      exit 1
    fi
    exit 0
  fi
done
echo "SKIP: no mount namespace can be made here, neither as root nor in a user namespace" \
  "(unshare)" >&2
exit 77
