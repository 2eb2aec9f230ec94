#!/usr/bin/env bash
# Regenerates the program's generated pictures into res/ and data/.
# Usage: scripts/gen-assets.sh [GROUP...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build --target assetgen -j"$(nproc)"
build/assetgen "$PWD" "$@"
