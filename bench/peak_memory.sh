#!/usr/bin/env bash
# Peak memory of the program against a bare window with the same six controls, both on a real X
# server (Xvfb) and driven with xdotool as a user would drive them:
#
#   reglin: "Traitement" and "Traitement 2" on Jeu1, then Jeu2 is checked and both run again;
#   the bare window gets the same clicks, which do nothing there.
#
# Each program runs RUNS times (3 by default) under /usr/bin/time; the script prints each run's
# maximum resident set size, one line a program. bench/run.py holds them to their target.
#
#   bench/peak_memory.sh [BUILD_DIR]      (build-release by default, as `make bench` builds it)
set -euo pipefail

build=$(realpath "${1:-build-release}")
program=$build/app/reglin
bare=$build/bench/reglin-bare-window
runs=${RUNS:-3}

. "$(dirname "$0")/../scripts/xvfb-lib.sh"

if tool=$(missing_tool Xvfb xdotool /usr/bin/time); then
  echo "peak_memory: $tool is missing" >&2
  exit 2
fi
# `make bench` builds the benchmark only; the two programs measured here come from the same build.
if [ -f "$build/CMakeCache.txt" ]; then
  cmake --build "$build" --target reglin reglin-bare-window >/dev/null
fi
for file in "$program" "$bare"; do
  [ -x "$file" ] || { echo "peak_memory: $file is not built" >&2; exit 2; }
done

work=$(mktemp -d)
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "peak_memory: $*" >&2
  exit 2
}

xvfb_start || fail "no X server"
mkdir -m 700 "$work/run"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run"

# The lines of the results file in the current directory.
lines_are() { [ -f Resultats.txt ] && [ "$(wc -l <Resultats.txt)" -eq "$1" ]; }

# Runs one program in an empty directory, clicks through both commands on both data sets, closes
# it with "Quitter" and prints its maximum resident set size in KiB. With "check", waits for the
# results file of each "Traitement" and fails when it is not the expected one.
peak_of() {
  local file=$1 check=$2 dir
  dir=$(mktemp -d "$work/run-XXXXXX")
  cd "$dir"
  /usr/bin/time -f '%M' -o "$dir/peak" "$file" >"$dir/program.log" 2>&1 &
  program_pid=$!
  local window X Y
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "Régression linéaire" | head -n1) ||
    fail "no window from $file"
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
  # Clicks a point given in client coordinates; the window has no frame without a window manager.
  click() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1; }

  click 68 20 # "Traitement" on Jeu1
  if [ "$check" = check ]; then wait_for 100 lines_are 7 || fail "no Jeu1 listing in Resultats.txt"; fi
  click 196 20 # "Traitement 2"
  sleep 0.5
  click 154 62 # the item "Jeu2"
  sleep 0.2
  click 68 20 # "Traitement" on Jeu2
  if [ "$check" = check ]; then
    wait_for 100 lines_are 1759 || fail "no Jeu2 listing in Resultats.txt (was Jeu2 checked?)"
  fi
  click 196 20 # "Traitement 2"
  sleep 0.5
  click 294 286 # "Quitter"
  ended() { ! kill -0 "$program_pid" 2>/dev/null; }
  wait_for 100 ended || fail "$file did not end after Quitter"
  wait "$program_pid" || fail "$file failed: $(cat "$dir/program.log")"
  program_pid=""
  cat "$dir/peak"
  cd "$work"
}

runs_of() { for ((r = 0; r < runs; r++)); do peak_of "$@"; done | tr '\n' ' '; }

program_kib=$(runs_of "$program" check)
bare_kib=$(runs_of "$bare" no)
echo "reglin KiB: $program_kib"
echo "bare window KiB: $bare_kib"
