#!/usr/bin/env bash
# Configures and builds the programs in ./build (Release), without the tests, installing
# missing packages first: kringelwert, kringelwert-sammler, the manual page and the tools.
# Enough for `cpack` to make the Debian packages. Extra arguments go to cmake's configure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "$@" >/dev/null
cmake --build build -j"$(nproc)"
