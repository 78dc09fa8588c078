#!/usr/bin/env bash
# Configures and builds the programs in ./build (Release), without the tests, installing
# missing packages first: kringelwert, kringelwert-sammler, the manual page and the tools.
# Enough for `cpack` to make the Debian packages. Extra arguments go to cmake's configure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Built as scripts/test.sh builds (the same warnings setting and compiler cache), so that the
# test run afterwards adds the tests without compiling the programs again.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKW_WERROR="${KW_WERROR:-OFF}" "${launcher[@]}" "$@" >/dev/null
cmake --build build -j"$(nproc)"
