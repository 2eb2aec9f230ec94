#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang and runs each for the given seconds
# (default 30) on a copy of its seed corpus, so the repository's corpus never grows.
# A finding stops the run; its input is kept under build-fuzz/findings/.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"

bash scripts/setup.sh --test

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"

# The targets write a file for every input: in memory that costs nothing, on a
# disk it costs most of the run.
scratch=/dev/shm
[ -d "$scratch" ] && [ -w "$scratch" ] || scratch="${TMPDIR:-/tmp}"
work="$(mktemp -d -p "$scratch" kestrix-fuzz.XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/findings
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

for target in build-fuzz/targets/*; do
  name="$(basename "$target")"
  mkdir -p "$work/$name/corpus" "$work/$name/tmp"
  if [ -d "fuzz/corpus/$name" ]; then
    cp -R "fuzz/corpus/$name/." "$work/$name/corpus/"
  fi
  # The targets' scratch files go to the work folder, removed with it.
  if ! TMPDIR="$work/$name/tmp" "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$name-" "$work/$name/corpus" \
    >"$work/$name/log" 2>&1; then
    tail -n 60 "$work/$name/log"
    echo "fuzz: $name found a fault; its input is in build-fuzz/findings/" >&2
    exit 1
  fi
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/log")"
  echo "fuzz: $name: ${execs:-?} executions in ${seconds} s, no finding"
done
