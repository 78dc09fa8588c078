#!/usr/bin/env bash
# Kringelwert on a Debian release other than this machine's, and its packages on a fresh
# Debian, each inside a root made with mmdebstrap:
#   debian.sh packages RELEASE DEB...  the packages built for RELEASE installed together with
#                                      apt-get on a fresh RELEASE and started there
#   debian.sh suite RELEASE            in a root of RELEASE with the test suite's packages,
#                                      from this checkout: the programs built and packaged,
#                                      the packages checked by lintian and installed on a fresh
#                                      RELEASE (as above), then scripts/test.sh, the README's
#                                      test command, whose summary ends the output
# Runs as root (mounts, chroot), without a terminal or standard input. Any failure exits
# non-zero.
#
# The roots are kept in $KW_CI_CACHE (default /var/cache/kringelwert-ci) between runs. That
# is safe because
#   - an entry is named by a hash of everything that goes into it: the release, the mirror's
#     suites, mmdebstrap's variant and version, and for the test root scripts/install-deps.sh
#     and the packages added here; a change to any of them makes a new entry;
#   - an entry older than $KW_CI_MAX_AGE_DAYS (default 7) is stale and made again, so that
#     the release's updates arrive;
#   - an entry is made under a temporary name and renamed into place only once every step of
#     it succeeded; a run that died midway leaves no entry, and the next run that makes it
#     removes the remains first (one run at a time, under a lock);
#   - no run changes an entry: each works on an overlay over it (or a copy of it where
#     overlays cannot be mounted) that is thrown away afterwards, so every run starts from
#     the same state, as on a fresh machine;
#   - an entry in use (every run holds a shared lock on the entries it uses) is never removed;
#     older entries of the same root are removed once nobody uses them.
# Everything runs in a mount namespace of its own (unshare), so that no mount outlives the
# run however it ends, and nothing is ever removed through a mount.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD

say() { echo "== $*"; }
die() {
  echo "debian.sh: $*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || die "braucht root (Einhängen, chroot)"
if [ -z "${KW_CI_NAMESPACE:-}" ]; then
  exec unshare --mount --propagation private env KW_CI_NAMESPACE=1 bash "$0" "$@" </dev/null
fi

cache=${KW_CI_CACHE:-/var/cache/kringelwert-ci}
max_age_days=${KW_CI_MAX_AGE_DAYS:-7}
mirror=${KW_CI_MIRROR:-http://deb.debian.org/debian}
security_mirror=${KW_CI_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
# The test root's packages beside the test suite's: the compiler cache, whose files live in
# the cache folder per release (it hashes compiler, options and input, so that a hit is
# always right).
test_root_extra=(ccache)

if ! command -v mmdebstrap >/dev/null; then
  say "mmdebstrap installieren"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null
fi
mkdir -p "$cache"

sources() {
  printf '%s\n' "deb $mirror $1 main" "deb $mirror $1-updates main" "deb $security_mirror $1-security main"
}

# Sets entry_root to the root of the cache entry NAME whose recipe hashes to KEY: the newest
# complete one younger than the age limit, else a new one filled by the function MAKE. The
# entry stays locked (shared) until the run ends.
entry() {
  local name=$1 key=$2 make=$3 found="" dir fd
  exec {fd}>"$cache/.$name.make.lock"
  flock "$fd"
  for dir in $(ls -1d "$cache/$name-$key-"*/ 2>/dev/null | sort -r); do
    dir=${dir%/}
    if [ -f "$dir/complete" ] && [ -z "$(find "$dir/complete" -mtime +"$max_age_days")" ]; then
      found=$dir
      break
    fi
  done
  if [ -z "$found" ]; then
    found=$cache/$name-$key-$(date -u +%Y%m%d%H%M%S)
    local scratch=$cache/.new-$name
    rm -rf --one-file-system "$scratch"
    mkdir -p "$scratch"
    # In a job of its own, so that its first failing step ends it (errexit holds there);
    # its many lines go to a log that is shown when it fails.
    local status=0
    ("$make" "$scratch/root") >"$scratch/make.log" 2>&1 &
    wait $! || status=$?
    if [ "$status" -ne 0 ]; then
      cat "$scratch/make.log" >&2
      die "$name konnte nicht angelegt werden (Rückgabewert $status)"
    fi
    date -u >"$scratch/complete"
    mv -T "$scratch" "$found"
  fi
  local use
  exec {use}>"$found.lock"
  flock -s "$use"
  for dir in $(ls -1d "$cache/$name-"*/ 2>/dev/null); do
    dir=${dir%/}
    [ "$dir" = "$found" ] && continue
    (
      exec 7>"$dir.lock"
      if flock -n -x 7; then
        rm -rf --one-file-system "$dir"
        rm -f "$dir.lock"
      fi
    )
  done
  exec {fd}>&-
  entry_root=$found/root
}

# /proc, /dev, /dev/shm and /sys in ROOT, for the tests' servers, browser and windows.
mount_system() {
  local root=$1
  mount -t proc proc "$root/proc"
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mount --rbind /sys "$root/sys"
  mount --make-rslave "$root/sys"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

# COMMAND in ROOT as root, with only the variables named here.
in_root() {
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin \
    HOME=/root DEBIAN_FRONTEND=noninteractive CI="${CI:-}" KW_WERROR="${KW_WERROR:-}" "$@" </dev/null
}

# Sets fresh to a throw-away root over the entry ROOT: an overlay, else a copy, with the
# system folders mounted. Everything in it goes when the run ends.
scratch_folders=()
cleanup() {
  local dir
  for dir in "${scratch_folders[@]}"; do
    umount -R -l "$dir/mnt" 2>/dev/null || true
    rm -rf --one-file-system "$dir"
  done
}
trap cleanup EXIT
fresh_root() {
  local root=$1 work
  work=$(mktemp -d /tmp/kw-ci.XXXXXX)
  scratch_folders+=("$work")
  mkdir -p "$work/upper" "$work/work" "$work/mnt"
  if ! mount -t overlay overlay -o "lowerdir=$root,upperdir=$work/upper,workdir=$work/work" "$work/mnt" 2>/dev/null; then
    rmdir "$work/mnt"
    cp -a --reflink=auto "$root" "$work/mnt"
  fi
  mount_system "$work/mnt"
  fresh=$work/mnt
}

make_base() {
  mmdebstrap --quiet --variant=apt "$release" "$1" "$(sources "$release")"
}

make_test_root() {
  local root=$1
  cp -a --reflink=auto "$base" "$root"
  mkdir -p "$root/tmp/kw-deps/scripts"
  cp scripts/install-deps.sh "$root/tmp/kw-deps/scripts/"
  (
    mount_system "$root"
    trap 'umount -R -l "$root/proc" "$root/dev" "$root/sys" 2>/dev/null || true' EXIT
    in_root "$root" bash /tmp/kw-deps/scripts/install-deps.sh --tests
    in_root "$root" apt-get install -y -qq --no-install-recommends "${test_root_extra[@]}" >/dev/null
    in_root "$root" apt-get clean
  )
  rm -rf "$root/tmp/kw-deps"
}

base_entry() {
  local key
  key=$( (echo "$release"; sources "$release"; mmdebstrap --version) | sha256sum | cut -c1-16)
  entry "base-$release" "$key" make_base
  base=$entry_root
}

# The packages on a fresh RELEASE: installed together by apt-get, as a user installs
# downloaded packages, then started: help and version of both programs, one measured
# drawing without a window, and the window itself.
check_packages() {
  fresh_root "$base"
  mkdir -p "$fresh/tmp/debs"
  cp "$@" "$fresh/tmp/debs/"
  in_root "$fresh" bash -c '
    set -euo pipefail
    cd /tmp/debs
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends ./*.deb >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; exit 1; }
    kringelwert --version
    kringelwert --help >/dev/null
    kringelwert-sammler --version
    kringelwert-sammler --help >/dev/null
    mkdir -p /tmp/run && cd /tmp/run
    kringelwert --runs 1 --json >run.json 2>run.err || { cat run.err; exit 1; }
    grep -q "\"score\"" run.json || { cat run.json run.err; exit 1; }
    # The window, on Qt'"'"'s offscreen platform: still open after ten seconds.
    mkdir -p -m 700 /tmp/xdg
    status=0
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/xdg timeout 10 kringelwert >window.log 2>&1 || status=$?
    [ "$status" -eq 124 ] || { cat window.log; echo "das Fenster endete mit $status"; exit 1; }
    echo "installiert und gestartet: $(ls /tmp/debs | tr "\n" " ")"
  '
}

case "${1:-}" in
packages)
  [ $# -ge 3 ] || die "Aufruf: debian.sh packages RELEASE DEB..."
  release=$2
  shift 2
  base_entry
  say "Pakete auf einem frischen Debian $release"
  check_packages "$@"
  ;;
suite)
  [ $# -eq 2 ] || die "Aufruf: debian.sh suite RELEASE"
  release=$2
  say "Debian $release: Wurzel"
  base_entry
  test_key=$( (echo "$base"; cat scripts/install-deps.sh; echo "${test_root_extra[@]}") | sha256sum | cut -c1-16)
  say "Debian $release: Wurzel mit den Paketen der Tests"
  entry "tests-$release" "$test_key" make_test_root
  fresh_root "$entry_root"
  root=$fresh
  mkdir -p "$cache/ccache-$release" "$root/root/.ccache"
  mount --bind "$cache/ccache-$release" "$root/root/.ccache"

  # The checkout as it is, committed or not, without what git ignores (the build folders).
  mkdir -p "$root/root/kringelwert"
  git -C "$source" ls-files -z --cached --others --exclude-standard \
    | tar -C "$source" --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$root/root/kringelwert"

  say "Debian $release: Programme und Pakete bauen"
  in_root "$root" bash -c 'set -euo pipefail
    ccache -M 4G >/dev/null
    cd /root/kringelwert
    bash scripts/build.sh
    mkdir -p /tmp/out
    (cd build && cpack -G DEB -B /tmp/out >/tmp/cpack.log 2>&1) || { cat /tmp/cpack.log; exit 1; }
    for deb in /tmp/out/*.deb; do lintian --fail-on error,warning --no-tag-display-limit "$deb"; done
    echo "lintian: keine Fehler und Warnungen in $(cd /tmp/out && ls *.deb | tr "\n" " ")"'
  debs=("$root"/tmp/out/*.deb)
  [ ${#debs[@]} -eq 2 ] || die "statt zweier Pakete: ${debs[*]}"
  say "Debian $release: Pakete auf einem frischen Debian $release"
  check_packages "${debs[@]}"

  say "Debian $release: scripts/test.sh"
  in_root "$root" bash -c 'cd /root/kringelwert && bash scripts/test.sh'
  ;;
*)
  die "Aufruf: debian.sh packages RELEASE DEB... | suite RELEASE"
  ;;
esac
