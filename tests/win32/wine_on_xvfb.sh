#!/usr/bin/env bash
# Runs a Windows program of the build under wine on a virtual X server of its own:
#   wine_on_xvfb.sh BUILD_DIR PROGRAM [ARGUMENT...]
# Skips (77) where Xvfb is missing.
#
# wine's desktop process belongs to the display it was started on, and a program on another
# display can make no window ("no driver could be loaded"). The prefix starts without one
# (scripts/wine-prefix); the program's first window starts it on this display, and it ends with
# this server. Tests that use this script hold one lock, so that two never share the desktop.
set -euo pipefail
build=$1
shift
. "$(dirname "$0")/../../scripts/xvfb-lib.sh"
if tool=$(missing_tool Xvfb); then
  echo "SKIP: $tool is not installed" >&2
  exit 77
fi
trap xvfb_stop EXIT
xvfb_start 1280x1024x24
# Through the wrapper that starts a program once more where wine failed before it printed
# anything: the window tests print before any test runs; the window benchmark, which prints only
# at its end, is at worst run twice.
"$build/wine-gtest" "$@"
