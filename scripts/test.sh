#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds Kestrix and runs
# every test: the normal build, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# then a short run of every fuzz target. Each test run fails too when a test
# leaves anything in the temporary folder or adds or removes a file in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

# The build folder's file list; ctest's own log folder (Testing/) aside.
build_files() {
  (cd "$1" && find . -path ./Testing -prune -o -print | LC_ALL=C sort)
}

# Runs every test of build folder $1 with a fresh temporary folder and the
# environment given after it; fails when a test fails or leaves anything behind.
run_tests() {
  local build="$1" temp before status=0
  shift
  temp="$(mktemp -d)"
  before="$(build_files "$build")"
  (cd "$build" && env TMPDIR="$temp" "$@" ctest --output-on-failure --no-tests=error -j"$(nproc)") || status=$?
  if [ -n "$(ls -A "$temp")" ]; then
    echo "test.sh: the tests of $build left this in the temporary folder:" >&2
    (cd "$temp" && find . -mindepth 1 | LC_ALL=C sort | head -n 50) >&2
    status=1
  fi
  chmod -R u+rwX "$temp" 2>/dev/null || true
  rm -rf "$temp"
  if [ "$(build_files "$build")" != "$before" ]; then
    echo "test.sh: the tests added or removed files in $build:" >&2
    diff <(echo "$before") <(build_files "$build") >&2 || true
    status=1
  fi
  return "$status"
}

bash scripts/setup.sh --test
# The tree stays as clang-format writes it (.clang-format at the root).
find src tests bench tools fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run -Werror
# CI (which sets CI) treats every compiler warning as an error.
werror=OFF
if [ -n "${CI:-}" ]; then werror=ON; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIX_WERROR=$werror -DKESTRIX_BUILD_TESTS=ON >/dev/null
cmake --build build -j"$(nproc)"
run_tests build

# Any sanitizer report, a leak included, ends its test with a failure.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKESTRIX_SANITIZE=ON -DKESTRIX_BUILD_TESTS=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
run_tests build-asan ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

bash scripts/fuzz.sh 10
