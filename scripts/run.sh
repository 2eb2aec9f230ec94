#!/usr/bin/env bash
# Installs what is missing (mGBA included), builds Kestrix, installs it into
# the per-user program folder and starts it, with the home folder as its working folder.
#   bash scripts/run.sh [--prefix FOLDER] [--no-start]
# --prefix installs into another program folder (default
# ${XDG_DATA_HOME:-$HOME/.local/share}/Kestrix); --no-start only installs.
# Installing again keeps the library, the link lists and the emulator list.
set -euo pipefail
cd "$(dirname "$0")/.."

prefix="${XDG_DATA_HOME:-$HOME/.local/share}/Kestrix"
start=1
while [ $# -gt 0 ]; do
  case "$1" in
    --prefix) [ $# -ge 2 ] || { echo "run.sh: --prefix needs a folder" >&2; exit 2; }
      prefix="$2"; shift 2 ;;
    --prefix=*) prefix="${1#--prefix=}"; shift ;;
    --no-start) start=0; shift ;;
    *) echo "usage: bash scripts/run.sh [--prefix FOLDER] [--no-start]" >&2; exit 2 ;;
  esac
done
prefix="$(realpath -m "$prefix")"

# Told before a build of several minutes, not after it; the program makes the
# same check, and an explicit Qt platform (offscreen, say) needs no display.
if [ "$start" = 1 ] && [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: Kestrix is a desktop program and needs a display: no X11 or Wayland display was found" >&2
  echo "(DISPLAY and WAYLAND_DISPLAY are empty). Nothing was built. Run it from a desktop session," >&2
  echo "or add --no-start to build and install it without starting it." >&2
  exit 1
fi

bash scripts/setup.sh --run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the program: the tests and benchmarks are the test command's business.
cmake --build build -j"$(nproc)" --target kestrix
first_install=0
[ -e "$prefix/kestrix" ] || first_install=1
cmake --install build --prefix "$prefix"
# Earlier run commands kept the library in build/Kestrix/roms/: bring it
# along once, copying nothing over a file already there. Every build makes
# the empty data/screenshots/ there, which is no library.
old_roms=build/Kestrix/roms
if [ "$first_install" = 1 ] && [ -d "$old_roms" ] &&
  [ -n "$(find "$old_roms" -mindepth 1 ! \( -type d \( -path "$old_roms/data" -o -path "$old_roms/data/screenshots" \) \) -print -quit)" ]; then
  cp -Rn "$old_roms/." "$prefix/roms/"
  echo "Copied your library from $old_roms to $prefix/roms"
fi

# The shipped emus.dat points at emuladores/mgba/mgba: link Debian's mGBA
# there, unless the user has put a program of their own in its place.
link="$prefix/emuladores/mgba/mgba"
mkdir -p "$(dirname "$link")"
if [ -L "$link" ] || [ ! -e "$link" ]; then
  ln -sfn /usr/games/mgba-qt "$link"
fi

echo "Kestrix is installed in $prefix"
if [ "$start" = 1 ]; then
  # From the home folder, where its file choosers open, not from the sources.
  cd "${HOME:-/}"
  exec "$prefix/kestrix"
fi
