#!/usr/bin/env bash
# Installs the Debian packages Kringelwert needs. Only what is missing is installed; apt-get
# runs through sudo when not root.
#   install-deps.sh          building and running the programs (what scripts/run.sh needs)
#   install-deps.sh --tests  that and what the test suite needs besides (scripts/test.sh)
set -euo pipefail

# Building the programs and their Debian packages (cpack needs dpkg-dev and file), and what
# the window needs at run time: fonts, a virtual X server for a machine without a display, the
# translation tools (lupdate, lrelease and their CMake functions) and Qt's own translations.
packages=(
  build-essential cmake pkg-config dpkg-dev file
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgmime-3.0-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth
)
# The test suite: GoogleTest, the loopback mail system, the package checks, and the
# collector's database drivers with a PostgreSQL server to test against, and a browser for
# the collector's page; openssl makes the certificate of the references loader's HTTPS test;
# npm installs the accessibility rules the page is checked against (below);
# ninja-build keeps the mutation check's rebuilds short; clang and its runtime libraries
# (libFuzzer among them) build the fuzz targets that scripts/test.sh runs; nginx, fcgiwrap
# and curl carry a result to the collector over HTTPS in its end-to-end test.
test_packages=(
  libgtest-dev libgmock-dev qt6-base-private-dev fontconfig
  msmtp python3 python3-aiosmtpd openssl
  desktop-file-utils appstream groff-base lintian
  libqt6sql6-sqlite libqt6sql6-psql postgresql
  systemd
  chromium python3-websocket
  ninja-build
  clang libclang-rt-dev
  nginx fcgiwrap curl
)
case "${1:-}" in
  --tests) packages+=("${test_packages[@]}") ;;
  "") ;;
  *) echo "Aufruf: install-deps.sh [--tests]" >&2; exit 64 ;;
esac

missing=()
# Debian's npm, unless a Node.js of another source brings its own (and conflicts with it).
if [ "${1:-}" = --tests ] && ! command -v npm >/dev/null; then missing+=(npm); fi
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The ranking page's browser test runs axe-core, the accessibility rules web developers use,
# at the version of the lock file, from the npm registry once; an installed copy of that
# version is kept, so that later runs need no network. A copy of this script alone (as CI
# uses to prepare a root for the tests) has no checkout beside it, and installs the packages
# only; the test command from the checkout installs axe-core.
browser="$(dirname "$0")/../tests/collector/browser"
if [ "${1:-}" = --tests ] && [ -f "$browser/package-lock.json" ]; then
  wanted=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["packages"]["node_modules/axe-core"]["version"])' \
    "$browser/package-lock.json")
  have=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["version"])' \
    "$browser/node_modules/axe-core/package.json" 2>/dev/null || true)
  if [ "$wanted" != "$have" ]; then
    npm ci --prefix "$browser" --no-audit --no-fund --loglevel=error
  fi
fi
