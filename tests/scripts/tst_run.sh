#!/usr/bin/env bash
# The run command on a copy of itself, with stand-ins for the setup script and
# CMake: without a display it says so before building anything; with one it
# installs and starts the program from the home folder; it brings along a
# library left in the build folder by earlier run commands, and says so only
# when there was one.
#   bash tst_run.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/scripts" "$work/bin" "$work/home"
cp "$source_dir/scripts/run.sh" "$work/src/scripts/run.sh"

cat > "$work/src/scripts/setup.sh" <<STUB
#!/usr/bin/env bash
echo "setup \$*" >> "$work/steps"
STUB
# The install lays down a program that notes the folder it was started in.
cat > "$work/bin/cmake" <<STUB
#!/usr/bin/env bash
echo "cmake \$*" >> "$work/steps"
if [ "\$1" = --install ]; then
  while [ \$# -gt 0 ]; do
    if [ "\$1" = --prefix ]; then prefix="\$2"; fi
    shift
  done
  mkdir -p "\$prefix/roms/data/screenshots"
  printf '#!/bin/sh\npwd > "\$(dirname "\$0")/started-in"\n' > "\$prefix/kestrix"
  chmod +x "\$prefix/kestrix"
fi
STUB
chmod +x "$work/bin/cmake"

fail() {
  echo "FAIL: $*" >&2
  [ -e "$work/steps" ] && sed 's/^/  step: /' "$work/steps" >&2
  exit 1
}

# Runs the copy from the source folder with only PATH and HOME (and what is given) set.
run() {
  (cd "$work/src" && env -i PATH="$work/bin:$PATH" HOME="$work/home" "$@" bash scripts/run.sh --prefix "$work/prefix")
}

# No display: told at once, nothing set up, built or installed.
set +e
run > "$work/out" 2>&1
rc=$?
set -e
[ "$rc" -ne 0 ] || fail "no display, yet the run command succeeded"
grep -q "needs a display" "$work/out" || fail "no display, and the run command did not say so: $(cat "$work/out")"
[ ! -e "$work/steps" ] || fail "no display, yet the run command set up or built something first"
[ ! -e "$work/prefix" ] || fail "no display, yet the run command installed"

# --no-start needs no display: it builds and installs, and starts nothing.
(cd "$work/src" && env -i PATH="$work/bin:$PATH" HOME="$work/home" bash scripts/run.sh --prefix "$work/prefix" --no-start) \
  > "$work/out" 2>&1 || fail "--no-start without a display failed: $(cat "$work/out")"
grep -q "^cmake --install" "$work/steps" || fail "--no-start did not install"
[ ! -e "$work/prefix/started-in" ] || fail "--no-start started the program"

# A display: built, installed and started from the home folder, not the sources.
rm -rf "$work/steps" "$work/prefix"
run DISPLAY=:99 > "$work/out" 2>&1 || fail "with a display the run command failed: $(cat "$work/out")"
grep -q "^setup --run" "$work/steps" || fail "the run command did not set up"
grep -q "^cmake --install" "$work/steps" || fail "the run command did not install"
[ -e "$work/prefix/started-in" ] || fail "the program was not started"
[ "$(cat "$work/prefix/started-in")" = "$work/home" ] ||
  fail "the program was started in $(cat "$work/prefix/started-in"), not in the home folder $work/home"

# The library of earlier run commands, in build/Kestrix/roms/, comes along on
# the first install; the empty folders every build makes there are no library.
old="$work/src/build/Kestrix/roms"
while read -r row files; do
  rm -rf "$work/steps" "$work/prefix" "$work/src/build"
  mkdir -p "$old/data/screenshots"
  for f in $files; do
    mkdir -p "$(dirname "$old/$f")"
    echo "$f" > "$old/$f"
  done
  run DISPLAY=:99 < /dev/null > "$work/out" 2>&1 || fail "$row: the run command failed: $(cat "$work/out")"
  for f in $files; do
    [ "$(cat "$work/prefix/roms/$f" 2>/dev/null)" = "$f" ] || fail "$row: $f was not brought along"
  done
  if [ -n "$files" ]; then
    grep -q "^Copied your library from build/Kestrix/roms to $work/prefix/roms\$" "$work/out" ||
      fail "$row: the library was brought along without a word: $(cat "$work/out")"
  elif grep -q "Copied" "$work/out"; then
    fail "$row: the run command says it copied a library that is not there: $(cat "$work/out")"
  fi
done <<'ROWS'
only-the-build's-folders
a-game Game.gb
a-screenshot data/screenshots/shot1.png
ROWS

# Installed before: the library in the build folder stays where it is.
rm -rf "$work/steps"
echo "mine" > "$old/Other.gb"
run DISPLAY=:99 > "$work/out" 2>&1 || fail "a second run failed: $(cat "$work/out")"
[ ! -e "$work/prefix/roms/Other.gb" ] || fail "a second run copied the old library again"
! grep -q "Copied" "$work/out" || fail "a second run says it copied the library: $(cat "$work/out")"

echo "PASS"
