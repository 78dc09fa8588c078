#!/usr/bin/env bash
# Builds Kringelwert and starts it in the current folder, where result.bh is kept.
set -euo pipefail
here=$(pwd)
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
cd "$here"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Keine grafische Sitzung gefunden; Kringelwert startet unter xvfb-run (unsichtbar)." >&2
  exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$root/build/app/kringelwert"
fi
exec "$root/build/app/kringelwert"
