#!/usr/bin/env bash
# Installs what is missing (mGBA included), builds Kestrix and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
# emus.dat points at emuladores/mgba/mgba: link Debian's mGBA there.
mkdir -p build/Kestrix/emuladores/mgba
ln -sf /usr/games/mgba-qt build/Kestrix/emuladores/mgba/mgba
exec build/Kestrix/kestrix
