#!/usr/bin/env bash
# Builds Kringelwert with its tests in ./build and runs every test (windows on Qt's offscreen
# platform), installing the test suite's packages first; then the fuzz targets, each for
# FUZZ_SECONDS (30) from its seeds (scripts/fuzz.sh, in ./build-fuzz). KW_WERROR=ON in the
# environment (as .ci/run sets it) makes every compiler warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
# A compiler cache, where one is installed, makes a rebuild of an unchanged tree (a fresh
# clone included: paths are taken relative to the checkout) a matter of seconds.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DKW_WERROR="${KW_WERROR:-OFF}" "${launcher[@]}" >/dev/null
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure -j"$(nproc)" --timeout 600)
bash scripts/fuzz.sh
