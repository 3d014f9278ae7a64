# shellcheck shell=bash
# A bare Debian root (mmdebstrap, variant minbase) to try the program where nothing of ours is
# installed: the package checks (scripts/check-package-bare) and make test on Debian 13
# (scripts/test-debian13). Source it from bash, first thing, with the script's arguments:
#
#   . "$(dirname "$0")/debian-root.sh" "$@"
#   debian_root_open trixie         the root, ready in $ROOT (from the cached tarball)
#   in_root COMMAND...              runs COMMAND in the root as root, with a clean environment
#   debian_root_close               unmounts and removes it (also done on exit)
#
# Sourcing it makes the script run as root (through sudo otherwise) and in a mount namespace of its
# own, so that the root's mounts go with the script however it ends. The root has /proc, /sys,
# /dev (with /dev/pts and a /dev/shm of its own), a /run and /tmp of its own, and this machine's
# resolv.conf for apt. A script that defines its own EXIT trap calls debian_root_close from it.
#
# The root of a suite is made from the archive this machine's apt reads: the same sites as this
# machine's suite, its -updates and -security, with the suite's name in place of this machine's
# (deb.debian.org and deb.debian.org/debian-security where apt names no Debian suite). It is kept
# as a tarball in REGLIN_CACHE (default ~/.cache/reglin) and made again when a week old; apt reads
# the archive's lists afresh in it each time.

if [ "$(id -u)" -ne 0 ]; then
  exec sudo REGLIN_CACHE="${REGLIN_CACHE:-$HOME/.cache/reglin}" "$0" "$@"
fi
if [ -z "${DEBIAN_ROOT_NAMESPACE:-}" ]; then
  DEBIAN_ROOT_NAMESPACE=1 exec unshare --mount --propagation private "$0" "$@"
fi

ROOT=""
_debian_root_work=""
_debian_root_name=$(basename "$0")
REGLIN_CACHE=${REGLIN_CACHE:-$HOME/.cache/reglin}

fail() {
  echo "$_debian_root_name: $*" >&2
  exit 1
}
step() { echo "== $*"; }

# "deb SITE SUITE main" lines for SUITE, its -updates and -security.
_debian_root_sources() {
  local suite=$1 here site release found=0
  here=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  if [ -n "$here" ]; then
    # shellcheck disable=SC2016 # $(SITE) and $(RELEASE) are apt's, not the shell's
    while read -r site release; do
      case $release in
        "$here" | "$here"-updates | "$here"-security)
          echo "deb $site $suite${release#"$here"} main"
          found=1
          ;;
      esac
    done < <(apt-get indextargets --format '$(SITE) $(RELEASE)' 'Created-By: Packages' | sort -u)
  fi
  if [ "$found" -eq 0 ]; then
    echo "deb http://deb.debian.org/debian $suite main"
    echo "deb http://deb.debian.org/debian $suite-updates main"
    echo "deb http://deb.debian.org/debian-security $suite-security main"
  fi
}

# The cached tarball of SUITE's minimal root, made when missing or a week old; prints its path.
_debian_root_tarball() {
  local suite=$1 tarball sources=()
  tarball=$REGLIN_CACHE/$suite-minbase-$(dpkg --print-architecture).tar
  if [ ! -s "$tarball" ] || [ -n "$(find "$tarball" -mtime +6)" ]; then
    mapfile -t sources < <(_debian_root_sources "$suite")
    step "a minimal $suite root (mmdebstrap, minbase) from:" "${sources[@]/#/$'\n'   }" >&2
    mkdir -p "$REGLIN_CACHE"
    if ! mmdebstrap --quiet --variant=minbase --format=tar "$suite" "$tarball.new" "${sources[@]}" >&2
    then
      rm -f "$tarball.new"
      fail "mmdebstrap could not make the $suite root"
    fi
    mv "$tarball.new" "$tarball"
  fi
  echo "$tarball"
}

debian_root_open() {
  local suite=$1 tarball
  command -v mmdebstrap >/dev/null || fail "mmdebstrap is not installed"
  tarball=$(_debian_root_tarball "$suite") || exit 1
  _debian_root_work=$(mktemp -d)
  ROOT=$_debian_root_work/root
  mkdir "$ROOT"
  tar -C "$ROOT" -xf "$tarball" || fail "cannot unpack $tarball"
  mount -t proc proc "$ROOT/proc"
  mount --rbind /sys "$ROOT/sys"
  mount --rbind /dev "$ROOT/dev"
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$ROOT/dev/shm"
  mount -t tmpfs -o mode=755,nosuid,nodev run "$ROOT/run"
  mount -t tmpfs -o mode=1777,nosuid,nodev tmp "$ROOT/tmp"
  cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
}

in_root() {
  chroot "$ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
    HOME=/root LANG=C.UTF-8 "$@"
}

# Ends what still runs in the root (a daemon a test left behind would keep its mounts busy),
# unmounts, and removes the root once nothing is mounted in it any more.
debian_root_close() {
  local proc killed=0 mounts=()
  [ -n "$_debian_root_work" ] || return 0
  if [ -n "$ROOT" ]; then
    for proc in /proc/[0-9]*; do
      if [ "$(readlink "$proc/root" 2>/dev/null)" = "$ROOT" ]; then
        kill -KILL "${proc#/proc/}" 2>/dev/null && killed=1
      fi
    done
    [ "$killed" -eq 0 ] || sleep 1
    mounts=("$ROOT/tmp" "$ROOT/run" "$ROOT/dev" "$ROOT/sys" "$ROOT/proc")
    umount -R "${mounts[@]}" 2>/dev/null || umount -R -l "${mounts[@]}" 2>/dev/null || true
    if grep -q " $ROOT/" /proc/self/mountinfo; then
      echo "$_debian_root_name: $ROOT is still in use; left in place" >&2
      _debian_root_work=""
      return 0
    fi
  fi
  rm -rf --one-file-system "$_debian_root_work"
  _debian_root_work=""
  ROOT=""
}
trap debian_root_close EXIT
# Stopped from outside (a ^C, CI's time-out), the script still goes through its EXIT trap.
trap 'exit 130' INT
trap 'exit 143' TERM HUP
