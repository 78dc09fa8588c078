#!/usr/bin/env bash
# Builds the four libFuzzer targets with clang, AddressSanitizer and UBSan in ./build-fuzz and
# runs them side by side, each for a bounded time from its seed corpus in the tree
# (<folder>/fuzz/corpus). Every file of a corpus runs first, so an input that once crashed a
# reader and was added there as a regression case fails this run at once. New inputs the
# fuzzers find go to a scratch folder, never into the tree; a crash is kept under
# build-fuzz/crashes/ and named in the output.
#   fuzz.sh            every target for FUZZ_SECONDS seconds (default 30)
#   fuzz.sh TARGET...  only these (history_fuzz, report_fuzz, references_fuzz, collector_fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-30}"
all=(history_fuzz report_fuzz references_fuzz collector_fuzz)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DKW_FUZZ=ON -DKW_SANITIZE=ON -DKW_WERROR="${KW_WERROR:-OFF}" "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

# The history's target syncs every entry it appends: on a memory file system that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p build-fuzz/crashes
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
pids=()
for target in "${targets[@]}"; do
  folder="${target%_fuzz}"
  mkdir -p "$scratch/$target"
  # The scratch folder first: libFuzzer writes what it finds into the first corpus given.
  "build-fuzz/$folder/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$target-" \
    "$scratch/$target" "$folder/fuzz/corpus" >"$scratch/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs="$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$target.log" | grep -o '[0-9]*$' || true)"
    echo "$target: no crash in ${seconds} s (${runs:-?} inputs)"
  else
    failed=1
    echo "$target: FAILED" >&2
    tail -n 60 "$scratch/$target.log" >&2
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "A crash input is kept in build-fuzz/crashes/; once mended, add it to <folder>/fuzz/corpus." >&2
  exit 1
fi
