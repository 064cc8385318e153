#!/bin/sh
# Makes the Debian package as a packager would (cpack), checks its layout and that its programs are
# stripped with their symbols in the debug package, starts the suite from the unpacked package, and
# runs lintian on both packages when it is installed: no error and no warning.
# Usage: package_test.sh CPACK BUILD_DIR. Exit 77 (skipped) without dpkg-deb.
set -eu
cpack=$1
build=$2
command -v dpkg-deb >/dev/null 2>&1 || { echo "dpkg-deb not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.txt" 2>&1 || { cat "$work/cpack.txt"; exit 1; }
deb=$(ls "$work"/out/qet_*.deb)
ddeb=$(ls "$work"/out/qet-dbgsym_*.ddeb)

dpkg-deb -x "$deb" "$work/root"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' > "$work/files.txt"
for f in usr/games/qet usr/lib/games/qet/QET usr/lib/games/qet/ZANO usr/share/games/qet/sample/AA.OPS \
         usr/share/man/man6/qet.6.gz usr/share/doc/qet/copyright usr/share/doc/qet/changelog.gz \
         usr/share/applications/qet.desktop usr/share/icons/hicolor/16x16/apps/qet.png; do
  grep -qx "$f" "$work/files.txt" || { echo "not in the package: $f"; exit 1; }
done
# Nothing of a section games package outside its places.
if grep -E '^usr/(bin|libexec|sbin)/' "$work/files.txt"; then echo "programs outside /usr/games"; exit 1; fi
for p in "$work"/root/usr/lib/games/qet/*; do
  if readelf -S "$p" | grep -q '\.debug_info'; then echo "not stripped: $p"; exit 1; fi
done
dpkg-deb -c "$ddeb" > "$work/debug_files.txt"
grep -q '/usr/lib/debug/.build-id/.*\.debug$' "$work/debug_files.txt" || { echo "no debug symbols in $ddeb"; exit 1; }
grep -q "^Copyright: 2026 the QET suite developers$" "$work/root/usr/share/doc/qet/copyright" ||
  { echo "the copyright file names no copyright holder"; exit 1; }

# The unpacked package runs as installed: the command finds its programs and sample game.
home="$work/home"
mkdir "$home"
env -u QET_BIN -u QET_GAME_DIR -u XDG_DATA_HOME HOME="$home" PATH=/usr/bin:/bin \
  "$work/root/usr/games/qet" --headless --log "$work/qet.log" 2>"$work/qet.err" || true
[ -f "$home/.local/share/qet/AA.OPS" ] || { echo "the packaged qet made no game directory"; cat "$work/qet.err"; exit 1; }
last=$(grep -v '^exit ' "$work/qet.log" | tail -1)
[ "$last" = "exec hublan" ] || { echo "the packaged QET's log ends with '$last'"; exit 1; }

if command -v lintian >/dev/null 2>&1; then
  status=0
  lintian --fail-on error,warning --tag-display-limit 0 "$deb" "$ddeb" >"$work/lintian.txt" 2>&1 || status=$?
  if [ $status -ne 0 ] || grep -qE '^(E|W): ' "$work/lintian.txt"; then
    cat "$work/lintian.txt"
    echo "lintian: status $status"
    exit 1
  fi
  echo "lintian: no error, no warning"
else
  echo "lintian not installed: its check skipped"
fi
echo "Debian package: ok"
