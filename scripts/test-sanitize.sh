#!/usr/bin/env bash
# Builds Kringelwert with AddressSanitizer and UndefinedBehaviorSanitizer in ./build-sanitize
# and runs every test there. Any report of either sanitizer fails the test that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
here="$(pwd)"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$(nproc)"

# Leaks inside Qt, fontconfig and GMime themselves are listed in lsan.supp, each with
# its reason; nothing of the program's own is suppressed.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$here/scripts/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-sanitize
ctest --output-on-failure -j"$(nproc)" --timeout 1800
