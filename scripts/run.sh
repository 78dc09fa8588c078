#!/usr/bin/env bash
# Builds the program kringelwert alone (no tests, no tools) and starts it in the current
# folder, where result.bh is kept. Only the packages for building and running it are installed.
set -euo pipefail
here=$(pwd)
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j"$(nproc)" --target kringelwert
cd "$here"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Keine grafische Sitzung gefunden; Kringelwert startet unter xvfb-run (unsichtbar)." >&2
  exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$root/build/app/kringelwert"
fi
exec "$root/build/app/kringelwert"
