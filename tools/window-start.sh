#!/usr/bin/env bash
# Times the window's start to its mapped window under a real window manager (openbox on
# Xvfb): from the program's start until wmctrl lists a window "Kringelwert". Runs the
# given data folders in turn, RUNS times each, and prints each run and the median.
#   tools/window-start.sh PROGRAM RUNS XDG_DATA_HOME...
set -euo pipefail
program=$1 runs=$2
shift 2
display=:$((50 + RANDOM % 40))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$openbox" "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break || sleep 0.1; done
openbox >/dev/null 2>&1 &
openbox=$!
sleep 1
work=$(mktemp -d)
declare -A times
for round in $(seq "$runs"); do
  for data in "$@"; do # alternating, so that the machine's load hits both alike
    start=$(date +%s%N)
    (cd "$work" && XDG_DATA_HOME=$data exec "$program") >/dev/null 2>&1 &
    pid=$!
    until wmctrl -l 2>/dev/null | grep -q ' Kringelwert$'; do sleep 0.005; done
    ms=$((($(date +%s%N) - start) / 1000000))
    kill "$pid"; wait "$pid" 2>/dev/null || true
    until ! wmctrl -l 2>/dev/null | grep -q ' Kringelwert$'; do sleep 0.01; done
    times[$data]+="$ms "
    echo "round $round $data: $ms ms"
  done
done
for data in "$@"; do
  echo "$data: median $(tr ' ' '\n' <<<"${times[$data]}" | grep . | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}') ms of ${times[$data]}"
done
rm -rf "$work"
