#!/usr/bin/env bash
# Builds Kringelwert and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# in ./build-sanitize and runs every test there. Any report of either sanitizer, leaks
# included, fails the test program that caused it. Nothing is suppressed.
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
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_SANITIZE=ON "${launcher[@]}" >/dev/null
cmake --build build-sanitize -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-sanitize
ctest --output-on-failure -j"$(nproc)" --timeout 1800
