#!/usr/bin/env bash
# Installs what building, running and testing Kestrix needs, from Debian's
# packages only, and only what is missing. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  qt6-base-private-dev # tests queue input as the window system does
  qt6-translations-l10n # standard dialogs in the language the program runs in
  libzip-dev
  fonts-dejavu-core fonts-liberation
  python3 # the tests check the language files against their table
  poppler-utils # the printing tests read their PDF back
)
# The run command also wants a real emulator to play with, and a way to
# open web pages in the browser; the test command checks the formatting and
# builds the fuzz targets with clang and its libFuzzer.
case "${1:-}" in
  --run) packages+=(mgba-qt xdg-utils) ;;
  --test) packages+=(clang libclang-rt-dev clang-format) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
