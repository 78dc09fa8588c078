#!/usr/bin/env bash
# Builds Kringelwert with its tests in ./build and runs every test (windows on Qt's offscreen
# platform), installing the test suite's packages first. KW_WERROR=ON in the environment (as
# .ci/run sets it) makes every compiler warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --tests
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DKW_WERROR="${KW_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
