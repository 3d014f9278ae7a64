#!/usr/bin/env bash
# The installer as a new user meets it, under wine in a fresh prefix with a home of its own:
#   installer.sh BUILD_DIR MSI VERSION UPGRADE_MSI UPGRADE_VERSION UPGRADE_CODE PUBLISHER
# 1. msiexec /i installs MSI with no question asked; the Start-menu shortcut "Régression
#    linéaire" points at Reglin.exe in %LOCALAPPDATA%\Programs\Reglin, starts in Documents and
#    carries the program's icon; "Apps & features" has one entry with its name, version,
#    publisher and icon;
# 2. the program started from the shortcut writes the 101-byte Resultats.txt into Documents on
#    "Traitement";
# 3. UPGRADE_MSI, a higher version, installed over it while it runs, leaves one entry, of the
#    new version; the running program is left alone and, where the installer could not replace
#    it, asks for a restart of the system (3010), after which the new program is in place; the
#    program ends with 0 on "Quitter"; MSI again over that is refused and changes nothing;
# 4. msiexec /x removes the program, the shortcut, the entry and the Programs folder that the
#    installer made, and leaves Resultats.txt; then, installed and removed again with another
#    program's folder in Programs, it leaves Programs and that folder.
# Skips (77) where a tool is missing.
set -euo pipefail
build=$(cd "$1" && pwd)
msi=$2 version=$3 upgrade_msi=$4 upgrade_version=$5 upgrade_code=$6 publisher=$7
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/xvfb-lib.sh"
. "$here/reglin_window.sh"
if tool=$(missing_tool Xvfb xdotool); then
  echo "SKIP: $tool is not installed" >&2
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/reglin-installer.XXXXXX")
# wine links Documents to $HOME; the accented shortcut name needs a UTF-8 locale that exists.
export HOME="$work/home" WINEPREFIX="$work/prefix" LC_ALL=C.UTF-8 WINEDEBUG=-all
mkdir -p "$HOME"
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  "$here/../../scripts/wine-prefix" "$WINEPREFIX" stop
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
# wine's desktop belongs to the display of the first program that needs it: every program of
# this prefix runs on this server.
xvfb_start 1280x1024x24
"$here/../../scripts/wine-prefix" "$WINEPREFIX"
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"

wine() { /usr/lib/wine/wine64 "$@"; }
probe() { wine "$build/tests/win32/shell_probe.exe" "$@" | tr -d '\r'; }
unix_path() { wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# The value of NAME in the "NAME=value" lines of TEXT.
field() { sed -n "s/^$1=//p" <<<"$2"; }
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
expect() {  # WHAT ACTUAL EXPECTED
  [ "$2" = "$3" ] || fail "$1 is \"$2\", not \"$3\""
}
# msiexec ACTION MSI, with no user interface; its exit code in status.
run_msiexec() {
  status=0
  wine msiexec "$1" "$(wine winepath -w "$2" | tr -d '\r')" /qn || status=$?
}
msiexec() {  # ACTION MSI
  run_msiexec "$@"
  [ "$status" = 0 ] || fail "msiexec $1 $(basename "$2") ended with $status"
}

folders=$(probe folders)
documents=$(unix_path "$(field Documents "$folders")")
link="$(field Programs "$folders")\\Régression linéaire.lnk"
program_dir="$(field LocalAppData "$folders")\\Programs\\Reglin"
installed=$(unix_path "$program_dir")

# The entry in "Apps & features": one product of the upgrade code, at VERSION.
expect_entry() {
  local products
  products=$(probe products "{$upgrade_code}")
  expect "the number of entries" "$(field Product "$products" | wc -l)" 1
  expect "the entry's name" "$(field InstalledProductName "$products")" "Régression linéaire"
  expect "the entry's version" "$(field VersionString "$products")" "$1"
  expect "the entry's publisher" "$(field Publisher "$products")" "$publisher"
  cmp -s "$(unix_path "$(field ProductIcon "$products")")" "$build/win32/reglin.ico" ||
    fail "the entry's icon is not the program's"
}
# The installed files are those of PROGRAM, a Reglin.exe of VERSION.
expect_files() {  # PROGRAM VERSION
  cmp -s "$installed/Reglin.exe" "$1" || fail "the installed Reglin.exe is not $1"
  local text
  for text in "$build"/win32/beside/*; do
    cmp -s "$installed/$(basename "$text")" "$text" ||
      fail "$(basename "$text") is not installed beside the program"
  done
  expect "the installed program's version" \
    "$(field FileVersion "$(probe version "$program_dir\\Reglin.exe")")" "$2"
}

# %LOCALAPPDATA%\Programs: in a fresh prefix, as on a fresh Windows, only the installer makes it.
user_programs=$(unix_path "$(field LocalAppData "$folders")\Programs")
[ ! -e "$user_programs" ] || fail "$user_programs is there before the install"

msiexec /i "$msi"
echo "installed $(basename "$msi")"
expect_entry "$version"
expect_files "$build/win32/Reglin.exe" "$version"
shortcut=$(probe shortcut "$link") || fail "no shortcut \"$link\""
expect "the shortcut's target" "$(field Target "$shortcut")" "$program_dir\\Reglin.exe"
working_folder=$(unix_path "$(field WorkingDirectory "$shortcut")")
expect "the shortcut's working folder" "${working_folder%/}" "$documents"
cmp -s "$(unix_path "$(field Icon "$shortcut")")" "$build/win32/reglin.ico" ||
  fail "the shortcut's icon is not the program's"
echo "the shortcut and the entry in \"Apps & features\" are right"

# Started as the Start menu starts it: the shortcut's target in the shortcut's working folder.
probe start "$link" &
program=$!
# The first window of a fresh prefix waits for wine to read the fonts: longer on a busy machine.
if ! find_reglin_window 90; then
  kill -0 "$program" 2>/dev/null || { wait "$program" || echo "the program ended with $?" >&2; }
  exit 1
fi
click_button Traitement
results_ready() { [ -f "$documents/Resultats.txt" ] && [ "$(stat -c %s "$documents/Resultats.txt")" = 101 ]; }
wait_for 100 results_ready || fail "no 101-byte Resultats.txt in Documents ($documents)"
echo "started from the shortcut, the program wrote Resultats.txt into Documents"

# The newer version while the program runs: wine's installer has no Restart Manager to ask it to
# close. Where the running program's file cannot be replaced, the installer replaces it at the
# next start of the system and says so (3010, "restart needed"; 194 in the low byte that a Unix
# exit status keeps).
run_msiexec /i "$upgrade_msi"
[ "$status" != 194 ] || status=3010
case $status in
  0) ;;
  3010) cmp -s "$installed/Reglin.exe" "$build/win32/Reglin.exe" ||
          fail "the running program's file changed, yet a restart is asked for" ;;
  *) fail "msiexec /i $(basename "$upgrade_msi") over the running program ended with $status" ;;
esac
expect_entry "$upgrade_version"
kill -0 "$program" 2>/dev/null || fail "the program did not keep running through the upgrade"
click_button Quitter
exit_code=0
wait "$program" || exit_code=$?
program=""
expect "the exit code after Quitter" "$exit_code" 0
if [ "$status" = 3010 ]; then
  wine wineboot --restart
  echo "the upgrade over the running program asked for a restart of the system"
fi
expect_files "$build/tests/win32/upgrade/Reglin.exe" "$upgrade_version"
shortcut=$(probe shortcut "$link") || fail "the shortcut is gone after the upgrade"
# The icon the installer keeps for the shortcut and the entry, which uninstalling removes too.
icon=$(unix_path "$(field Icon "$shortcut")")
cmp -s "$icon" "$build/win32/reglin.ico" || fail "the shortcut's icon is gone after the upgrade"
echo "version $upgrade_version replaced version $version: one entry, the newer files"

# The older version over the newer one is refused ("Une version plus récente …") and changes
# nothing.
run_msiexec /i "$msi"
[ "$status" != 0 ] || fail "version $version installed over version $upgrade_version"
expect_entry "$upgrade_version"
expect_files "$build/tests/win32/upgrade/Reglin.exe" "$upgrade_version"
echo "version $version over version $upgrade_version is refused ($status)"

msiexec /x "$upgrade_msi"
[ -z "$(probe products "{$upgrade_code}")" ] || fail "the entry is still there after uninstalling"
[ ! -e "$installed" ] || fail "$installed is still there after uninstalling"
[ ! -e "$(unix_path "$link")" ] || fail "the shortcut is still there after uninstalling"
[ ! -e "$icon" ] || fail "the installer's copy of the icon is still there after uninstalling"
[ ! -e "$user_programs" ] || fail "$user_programs, which the installer made, is still there"
[ "$(stat -c %s "$documents/Resultats.txt")" = 101 ] || fail "Resultats.txt did not stay"
echo "uninstalled: nothing of the program is left, Resultats.txt stays"

# Programs holds another program's folder: it stays, with that folder.
mkdir -p "$user_programs/Autre"
msiexec /i "$msi"
msiexec /x "$msi"
[ ! -e "$installed" ] || fail "$installed is still there after uninstalling"
[ -d "$user_programs/Autre" ] || fail "another program's folder in Programs went with the program"
echo "uninstalled beside another program: Programs and the other program's folder stay"
